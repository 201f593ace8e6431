/*
 * Flies a helicopter by splitting the work between two updates. UpdateState handles what the
 * player controls: steering with its visual tilt, moving, redrawing the magnet's line and changing
 * the magnet's height. OnPhysicsStep keeps the body above the ground and spins the rotors without
 * needing input. The tilt is applied to child transforms, apart from the hover height set on the
 * rigid body.
 */
#include "game/vehicles/HelicopterController.h"

#include "engine/core/input.h"
#include "engine/core/rotation.h"
#include "engine/core/time.h"
#include "engine/physics/layers.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "game/common/DevKeys.h"
#include "game/common/PhysicsLayers.h"
#include "game/input/CarInputHandler.h"
#include "game/vehicles/TakeControl.h"

namespace game {

namespace {
constexpr float kGroundReach = 50.f;
constexpr float kHoverFollow = 0.2f;  // share of the gap closed per physics step
// Going from one end of the 0 to 1 range to the other takes 34 frames with a key held.
constexpr float kMagnetStep = 0.03f;  // per frame, not per second
constexpr float kMagnetTweenTime = 0.2f;
constexpr float kMaxSideAngle = 10.f;
}  // namespace

void HelicopterController::Start() {
    VehicleController::Start();
    if (!inputHandler) return;
    ListenTo(*inputHandler);
    TakeControlLater(input, engine::Handle<InputHandler>(inputHandler.Get()), &transform());
}

void HelicopterController::UpdateState(engine::Vec3 inputDelta) {
    Steer(CameraRelative(inputDelta));
    Move(engine::Magnitude(inputDelta), slowDownSpeed);
    UpdateMagnetLine();
    // Up wins when both are held.
    if (DevKeys::Held(engine::Key::Up))
        magnetNormalizedHeight -= kMagnetStep;
    else if (DevKeys::Held(engine::Key::Down))
        magnetNormalizedHeight += kMagnetStep;
    // The stored value is clamped too, so holding a key at an end builds up nothing that must be
    // undone before the magnet reverses.
    magnetNormalizedHeight = engine::Clamp01(magnetNormalizedHeight);
    SetMagnetHeight(magnetNormalizedHeight, kMagnetTweenTime);
}

void HelicopterController::Steer(engine::Vec3 inputVector) {
    VehicleController::Steer(inputVector);
    float s = rBody ? engine::Magnitude(rBody->velocity()) : 0.f;
    // The clamp comes before the scale: at the default scale of 3 the roll stays within 30
    // degrees. Pitch grows with speed without a clamp: speed 10 at scale 0.7 gives 7 degrees, and
    // half of that on the holder.
    float a = engine::Clamp(angleSigned, -kMaxSideAngle, kMaxSideAngle);
    if (child)
        child->SetLocalRotation(engine::Slerp(child->localRotation(),
                                              engine::Euler(s * forwardDriftScale, 0.f, a * sideDriftScale),
                                              driftLerpSpeed));
    if (holder)
        holder->SetLocalRotation(engine::Slerp(
            holder->localRotation(), engine::Euler(s * forwardDriftScale * 0.5f, 0.f, 0.f), driftLerpSpeed));
}

void HelicopterController::UpdateMagnetLine() {
    if (!magnetLine || !holder || !magnetTrans) return;
    magnetLine->SetPosition(0, holder->position());
    magnetLine->SetPosition(1, magnetTrans->position());
}

// The height is a share of the way from the local origin to maxHeightPoint: 0 is the origin, 1 the
// point itself.
void HelicopterController::SetMagnetHeight(float percent, float duration) {
    if (!magnetTrans || !maxHeightPoint) return;
    engine::tween::MoveLocalTo(*magnetTrans, maxHeightPoint->localPosition() * engine::Clamp01(percent),
                               duration)
        .WithEase(engine::Ease::OutCubic);
}

void HelicopterController::OnPhysicsStep() {
    if (rBody) {
        engine::Vec3 p = rBody->position();
        if (engine::Physics::Raycast(p, -engine::vec3::up, kGroundReach, engine::Layers::Bit(layers::Default),
                                     &rHit)) {
            // With ground at 0, height 15 and the body at 10, one step goes to 11 and the next to
            // 11.8, so bumps are smoothed. With no ground within reach the height is left alone.
            p.y += (rHit.point.y + height - p.y) * kHoverFollow;
            rBody->SetPosition(p);
        }
    }
    float spin = rotorSpeed * engine::Time::FixedDeltaTime();
    if (rotorBig) rotorBig->Rotate({0.f, spin, 0.f});
    if (rotorSmall) rotorSmall->Rotate({0.f, 0.f, spin});
}

void HelicopterController::OnDestroy() {
    // The magnet's tweens act on a transform that may go with the helicopter, so they are stopped
    // here.
    if (magnetTrans) engine::tween::StopAll(magnetTrans.Get());
}

}  // namespace game
