#include "app/input_source.h"

#include "app/autoplay/finger.h"
#include "engine/platform/window.h"

namespace app {

InputSource::InputSource(std::optional<engine::ReplayInput> replay, std::optional<autoplay::Pilot> pilot,
                         const engine::Window* devices)
    : replay_(std::move(replay)), pilot_(std::move(pilot)), devices_(devices) {}

engine::RawInput InputSource::Next() {
    engine::RawInput raw;
    if (replay_)
        raw = replay_->Next();
    else if (devices_)
        raw = devices_->DeviceInput();
    if (pilot_ && pilot_->flying()) {
        // The player's own touch or key takes the game back; the pilot's finger lifts first.
        if (devices_ && autoplay::PlayerTouched(raw)) {
            pilot_->HandOver();
            raw.touchDown = false;
        } else {
            raw = pilot_->Next();
        }
    }
    return raw;
}

}  // namespace app
