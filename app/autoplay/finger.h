#pragma once
// The pilot's one finger: whether it touches the screen and where, sampled once a frame exactly as a
// mouse or a touch screen reports touch 0.
#include <optional>

#include "engine/core/input.h"
#include "engine/core/vector.h"

namespace engine {
class Camera;
}

namespace autoplay {

class Finger {
public:
    void Touch(engine::Vec2 at) {
        down_ = true;
        at_ = at;
    }
    void Lift() { down_ = false; }
    bool down() const { return down_; }
    engine::Vec2 at() const { return at_; }
    engine::RawInput Sample() const;

private:
    bool down_ = false;
    engine::Vec2 at_{0.f};
};

// True when a device sample carries a touch, a held key or a controller in use: a player at the controls.
bool PlayerTouched(const engine::RawInput& device);

// Where the finger must be, for a touch that went down at `anchor`, so that the crane reads the drag
// as `drive`: a ground vector in world axes whose length is the throttle (1 and more is full). The
// crane turns the drag by the camera's yaw, so the finger turns it back. Nothing when the camera
// cannot map the screen onto the ground.
std::optional<engine::Vec2> FingerFor(const engine::Camera& inputCamera, engine::Vec2 anchor,
                                      engine::Vec3 drive, float cameraYaw);

}  // namespace autoplay
