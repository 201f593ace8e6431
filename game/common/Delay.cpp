/*
 * Passes the callback to the tween system's timer, flagged to ignore time scaling.
 */
#include "game/common/Delay.h"

#include "engine/tween/tween.h"

namespace game {

void DelayedCallRealtime(float seconds, std::function<void()> callback) {
    engine::tween::CallAfter(seconds, std::move(callback), true);
}

}  // namespace game
