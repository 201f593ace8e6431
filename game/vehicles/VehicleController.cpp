/*
 * A handler's events drive the overridable steps: a drag runs UpdateState, a lift PreBreak, and
 * the end ForceBreak, which stops the body dead. Move pushes along the current forward, so the
 * heading Steer writes to the transform decides where the push goes.
 */
#include "game/vehicles/VehicleController.h"

#include "engine/core/rotation.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/common/BindToOwner.h"
#include "game/input/CarInputHandler.h"
#include "game/vehicles/GroundTurn.h"

namespace game {

void VehicleController::ListenTo(CarInputHandler& handler) {
    handler.OnInputUpdate.AddListener(BindToOwner(this, &VehicleController::UpdateState));
    handler.OnInputUp.AddListener(BindToOwner(this, &VehicleController::PreBreak));
    handler.OnInputEnd.AddListener(BindToOwner(this, &VehicleController::ForceBreak));
}

void VehicleController::Move(float speedInput, float slowDown) {
    if (!rBody) return;
    float dt = engine::Time::DeltaTime();
    rBody->AddVelocityChange(transform().forward() * moveSpeed * speedInput * dt);
    // Damped once per frame, so top speed follows the frame rate.
    rBody->SetVelocity(rBody->velocity() * (1.f - engine::Clamp01(slowDown)));
    // Steer sets the heading, so spin picked up from physics is dropped here.
    rBody->SetAngularVelocity(engine::Vec3{0.f});
}

void VehicleController::Steer(engine::Vec3 inputVector) {
    float dt = engine::Time::DeltaTime();
    // The turn rate eases towards its maximum: from 0, with the defaults 8 and 10 and a frame of
    // 0.02 s, the first call adds 8 * 0.2 = 1.6. The clamp keeps a long frame from overshooting.
    rotationStep += (maxRotationStep - rotationStep) * engine::Clamp01(dt * rotationStepLerpSpeed);
    engine::Vec3 forward = transform().forward();
    // A zero drag has no direction to measure against, so the heading stays and both angles read
    // zero.
    if (engine::SqrMagnitude(inputVector) < 1e-12f) {
        angle = 0.f;
        angleSigned = 0.f;
        return;
    }
    angle = engine::Angle(forward, inputVector);
    angleSigned = engine::SignedAngle(forward, inputVector, engine::vec3::up);
    engine::Vec3 next = TurnOnGround(forward, inputVector, dt * rotationStep);
    transform().SetRotation(engine::LookRotation(next, engine::vec3::up));
}

// Takes off a share per call without pushing: 0.15 leaves 85% of the velocity, 1 or more leaves
// none.
void VehicleController::SlowDown(float lerpSpeed) {
    if (rBody) rBody->SetVelocity(rBody->velocity() * (1.f - engine::Clamp01(lerpSpeed)));
}

void VehicleController::ForceBreak() {
    if (!rBody) return;
    rBody->SetVelocity(engine::Vec3{0.f});
    rBody->SetAngularVelocity(engine::Vec3{0.f});
}

}  // namespace game
