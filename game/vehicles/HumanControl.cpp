/*
 * Walks a character by writing its transform directly, with the drag turned by the camera's yaw.
 * Each update clears leftover physics motion if there is no drag, turns the body within a rate
 * limit, then moves it. Activate and Deactivate pair the object's visibility with its input
 * subscription, so a hidden walker gets no drag through it.
 */
#include "game/vehicles/HumanControl.h"

#include "engine/core/game_object.h"
#include "engine/core/rotation.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/common/GameCamera.h"
#include "game/common/Resource.h"
#include "game/input/HumanInputHandler.h"
#include "game/input/InputControl.h"
#include "game/vehicles/GroundTurn.h"

namespace game {

namespace {
constexpr float kMaxRotationStep = 10.f;
constexpr float kRotationLerp = 30.f;
constexpr float kAnimationSpeed = 1.5f;

}  // namespace

void HumanControl::OnFirstFrame() {
    SetEnabled(true);
    if (animator) animator->SetSpeed(kAnimationSpeed);
}

void HumanControl::UpdateCarPosition(engine::Vec3 inputDelta) {
    float yaw = GameCamera::Instance ? GameCamera::Instance->GetLocalEularYAngle() : 0.f;
    engine::Vec3 v = engine::AngleAxis(yaw, engine::vec3::up) * inputDelta;
    // Moving by transform doesn't cancel velocity the body picked up from collisions, so it is
    // zeroed when the finger rests.
    if (engine::SqrMagnitude(inputDelta) < 1e-12f) ForceBreak();
    Rotate(v);
    // Drag length scales the pace: with the default speed of 4, a drag of length 0.5 walks at 2
    // units a second.
    Move(engine::Magnitude(inputDelta) * currentSpeed, currentSpeed);
}

void HumanControl::Rotate(engine::Vec3 inputVector) {
    float dt = engine::Time::DeltaTime();
    // The turn rate closes part of its gap to 10 radians a second: at 60 frames a second it goes
    // 0, 5, 7.5, 8.75. The clamp keeps a long frame from overshooting.
    rotationStep += (kMaxRotationStep - rotationStep) * engine::Clamp01(dt * kRotationLerp);
    // No direction means nothing to turn to, so the last facing is kept.
    if (engine::SqrMagnitude(inputVector) < 1e-12f) return;
    engine::Vec3 next = TurnOnGround(transform().forward(), inputVector, dt * rotationStep);
    transform().SetRotation(engine::LookRotation(next, engine::vec3::up));
}

void HumanControl::Move(float speed, float /*slowDown*/) {
    transform().Translate(transform().forward() * engine::Time::DeltaTime() * speed);
}

void HumanControl::ForceBreak() {
    if (!rBody) return;
    rBody->SetVelocity(engine::Vec3{0.f});
    rBody->SetAngularVelocity(engine::Vec3{0.f});
}

void HumanControl::Run() {
    if (animator) animator->SetInteger(VALUE, 1);
}

void HumanControl::Idle() {
    if (animator) animator->SetInteger(VALUE, 0);
}

void HumanControl::Activate() {
    gameObject().SetActive(true);
    if (InputControl* input = Resource::CurrentInputControl())
        if (inputHandler) input->Subscribe(inputHandler.Get());
}

void HumanControl::Deactivate() {
    gameObject().SetActive(false);
    if (InputControl* input = Resource::CurrentInputControl())
        if (inputHandler) input->Unsubscribe(inputHandler.Get());
}

}  // namespace game
