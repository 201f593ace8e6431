/*
 * Maps drags into the world by the camera's yaw and schedules the moment a vehicle takes the input
 * and the camera.
 */
#include "game/vehicles/TakeControl.h"

#include "engine/core/rotation.h"
#include "engine/core/transform.h"
#include "game/common/Delay.h"
#include "game/common/GameCamera.h"
#include "game/input/InputControl.h"

namespace game {

engine::Vec3 CameraRelative(engine::Vec3 inputDelta) {
    float yaw = GameCamera::Instance ? GameCamera::Instance->GetLocalEularYAngle() : 0.f;
    // With a yaw of 90 degrees a drag of (0, 0, 1) becomes (1, 0, 0); without a camera it stays
    // unchanged.
    return engine::AngleAxis(yaw, engine::vec3::up) * inputDelta;
}

void TakeControlLater(engine::Handle<InputControl> input, engine::Handle<InputHandler> handler,
                      engine::Handle<engine::Transform> follow) {
    DelayedCallRealtime(kTakeControlDelay, [input, handler, follow] {
        if (!handler || !follow) return;
        if (input) input->Subscribe(handler.Get());
        if (GameCamera::Instance) GameCamera::Instance->SetFollowTransform(follow.Get());
    });
}

}  // namespace game
