#pragma once
// Calls after a delay in real (unscaled) time, advanced with the tweens of the frame.
#include <functional>

namespace game {

void DelayedCallRealtime(float seconds, std::function<void()> callback);

}  // namespace game
