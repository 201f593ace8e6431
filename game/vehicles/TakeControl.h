#pragma once
// What the vehicles placed by hand share: they wire their own handler and take the input and the
// camera by themselves a while after they start.
#include "engine/core/handle.h"
#include "engine/core/vector.h"

namespace engine {
class Transform;
}

namespace game {

class InputControl;
class InputHandler;

// Seconds after its start at which a hand-placed vehicle takes control.
inline constexpr float kTakeControlDelay = 12.f;

// The drag turned by the game camera's yaw into a world direction.
engine::Vec3 CameraRelative(engine::Vec3 inputDelta);

// After kTakeControlDelay seconds of real time: subscribes `handler` and makes the camera follow
// `follow`. Nothing happens if either is gone by then.
void TakeControlLater(engine::Handle<InputControl> input, engine::Handle<InputHandler> handler,
                      engine::Handle<engine::Transform> follow);

}  // namespace game
