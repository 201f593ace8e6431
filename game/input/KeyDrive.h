#pragma once
// WASD, the arrows and a controller's left stick drive as the finger does: held, they put a finger down
// at a fixed point of the screen and drag it the way they point, as far as the vehicle handlers need
// to read that much throttle. Downstream nothing tells it from a touch: the same down, hold and up
// calls, the same ground direction and the same clamp.
#include <optional>

#include "engine/core/input.h"
#include "engine/core/vector.h"

namespace engine {
class Camera;
}

namespace game {

class KeyDrive {
public:
    // The wanted drive in screen directions (x right, y up), length 0..1: keys give full throttle,
    // the stick as far as it is pushed. The arrows drive only while they are not developer keys.
    static engine::Vec2 Read();
    // Where the finger rests while keys drive: low in the middle of the screen, under a thumb.
    static engine::Vec2 Anchor();
    // The finger's place, for a drag from `anchor`, at which the handlers read a ground vector as long
    // as `drive` (its screen direction kept). Nothing when the camera cannot map that direction.
    static std::optional<engine::Vec2> FingerFor(const engine::Camera& inputCamera, engine::Vec2 anchor,
                                                 engine::Vec2 drive);

    // Advances the keys' finger by one frame towards `drive` and reports it as touch 0 would be:
    // Began at the anchor, Moved or Stationary while held, Ended once let go, Canceled when idle.
    engine::Touch Step(engine::Vec2 drive, const engine::Camera* inputCamera);
    // Lifts the finger without an Ended frame (dispatch switched off; the dispatcher sends the up).
    void Reset() { down_ = false; }

private:
    bool down_ = false;
    engine::Vec2 at_{0.f};
};

}  // namespace game
