/*
 * Turns each input into movement and the animation that goes with it. UpdateState picks the body's
 * acceleration or braking motion, then steers, moves, leans the magnet and runs the tracks or
 * wheels. The flags carBreakAnim and magnetXAnim carry over between calls, so that a swing plays
 * once instead of restarting on each one. While a press holds the crane, LookAtPress turns the
 * body in place of Steer.
 */
#include "game/vehicles/CraneController.h"

#include "engine/core/rotation.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "game/common/GameCamera.h"
#include "game/input/CarInputHandler.h"

namespace game {

namespace {
constexpr float kTiltSpeed = 5.f;          // speed from which the body tilts and the magnet trails
constexpr float kAccelerationTilt = -5.f;  // degrees about the body's right axis
constexpr float kBrakeTilt = 5.f;
constexpr float kBrakeTiltTime = 0.5f;
constexpr float kMagnetMaxLean = 20.f;
constexpr float kMagnetSwingTime = 0.3f;
constexpr float kStraightAngle = 5.f;
constexpr float kWheelSteerFactor = 5.f;
constexpr float kWheelSteerFollow = 0.2f;  // per frame, not per second
constexpr float kSteeringLock = 30.f;
constexpr float kTrackWrap = 50.f;
constexpr float kBodyLag = 3.f;
}  // namespace

void CraneController::Start() {
    if (inputHandler) ListenTo(*inputHandler);
}

void CraneController::UpdateState(engine::Vec3 inputDelta) {
    float yaw = GameCamera::Instance ? GameCamera::Instance->GetLocalEularYAngle() : 0.f;
    // Makes the input relative to the camera: with the camera a quarter turn round, (0, 0, 1)
    // becomes (1, 0, 0). Without a camera the world axes are used. Turning keeps the length, so
    // throttle can be measured on the raw input.
    engine::Vec3 inputVector = engine::AngleAxis(yaw, engine::vec3::up) * inputDelta;
    float throttle = engine::Magnitude(inputDelta);
    if (throttle < 0.00001f)
        BreakAnim();
    else
        AccelerationAnim();
    Steer(inputVector);
    Move(throttle, slowDownSpeed);
    MagnetRotateX();
    if (wheelBase == WheelBase::caterpillar)
        UpdateCaterpillar(throttle);
    else if (wheelBase == WheelBase::wheels)
        UpdateWheels();
}

void CraneController::Steer(engine::Vec3 inputVector) {
    VehicleController::Steer(inputVector);
    // While a press has the crane, LookAtPress owns the body's rotation; following the root here
    // as well would pull against it.
    if (pressTriggered || !craneBody) return;
    // The body trails the root: at 60 frames a second it closes 3 / 60, or 5%, of the remaining
    // turn per frame.
    float t = engine::Clamp01(engine::Time::DeltaTime() * kBodyLag);
    craneBody->SetRotation(engine::Slerp(craneBody->rotation(), transform().rotation(), t));
}

float CraneController::Speed() const {
    return rBody ? engine::Magnitude(rBody->velocity()) : 0.f;
}

// The magnet's parent takes the lean from accelerating and braking, while the magnet itself takes
// the lean from steering. On separate transforms the two add up instead of overwriting each other.
engine::Transform* CraneController::MagnetPivot() const {
    return magnetTransform ? magnetTransform->parent() : nullptr;
}

void CraneController::AccelerationAnim() {
    // Below the tilt speed the target stays level, so a slow crane eases back upright even with
    // the throttle on.
    engine::Quat target = engine::kIdentity;
    if (Speed() >= kTiltSpeed) {
        if (engine::Transform* pivot = MagnetPivot())
            MagnetAccAnim(*pivot, engine::vec3::forward, kMagnetMaxLean);
        target = engine::Euler(kAccelerationTilt, 0.f, 0.f);
    }
    if (trChild) {
        float t = engine::Clamp01(engine::Time::DeltaTime() * 10.f);
        trChild->SetLocalRotation(engine::Slerp(trChild->localRotation(), target, t));
    }
}

void CraneController::BreakAnim() {
    if (!carBreakAnim) return;
    // Cleared at once, because UpdateState calls this on each update without input and the tweens
    // would otherwise restart every time.
    carBreakAnim = false;
    if (trChild && Speed() >= kTiltSpeed) {
        // The return turn starts half a second later, when the body may be gone, so the callback
        // holds a handle and checks it.
        engine::Handle<engine::Transform> body = trChild;
        engine::tween::TurnLocalTo(*trChild, {kBrakeTilt, 0.f, 0.f}, kBrakeTiltTime)
            .WithEase(engine::Ease::OutCubic)
            .OnDone([body, curve = driftTweenCurve] {
                if (body)
                    engine::tween::TurnLocalTo(*body, engine::Vec3{0.f}, kBrakeTiltTime).WithCurve(curve);
            });
    }
    if (engine::Transform* pivot = MagnetPivot()) MagnetBreakAnim(*pivot, engine::vec3::forward);
}

void CraneController::MagnetAccAnim(engine::Transform& magnetTr, engine::Vec3 axis, float signedAngle) {
    // A steering angle of 35 leans the magnet by 20, one of -12 by -12. One call covers only part
    // of the way, so the lean builds up over repeated calls.
    float a = engine::Clamp(signedAngle, -kMagnetMaxLean, kMagnetMaxLean);
    float t = engine::Clamp01(engine::Time::DeltaTime() * 10.f);
    magnetTr.SetLocalRotation(engine::Slerp(magnetTr.localRotation(), engine::Euler(axis * a), t));
}

void CraneController::MagnetBreakAnim(engine::Transform& magnetTr, engine::Vec3 axis) {
    engine::tween::StopAll(&magnetTr);
    // Read as the x angle whatever the axis: a swing about another axis starts from its rest.
    float e = magnetTr.localEulerAngles().x;
    float a = e <= 180.f ? -e : e - 360.f;
    // From an x angle of 20 about the right axis, the magnet swings to -20, then to 10, then to
    // rest. About the forward axis axis.x is 0, which makes the middle step level.
    engine::tween::NewSequence()
        .Then(engine::tween::TurnLocalTo(magnetTr, axis * a, kMagnetSwingTime))
        .Then(engine::tween::TurnLocalTo(magnetTr, axis * (axis.x * a * -0.5f), kMagnetSwingTime))
        .Then(engine::tween::TurnLocalTo(magnetTr, engine::Vec3{0.f}, kMagnetSwingTime))
        .BindTo(&magnetTr);
}

void CraneController::MagnetRotateX() {
    if (!magnetTransform) return;
    if (std::fabs(angleSigned) < kStraightAngle) {
        // The swing back to rest starts once on reaching a nearly straight course; the flag is
        // released by the next real turn.
        if (magnetXAnim) return;
        magnetXAnim = true;
        MagnetBreakAnim(*magnetTransform, engine::vec3::right);
        return;
    }
    magnetXAnim = false;
    // A swing still running would fight the steering lean for the same rotation.
    engine::tween::StopAll(magnetTransform.Get());
    MagnetAccAnim(*magnetTransform, engine::vec3::right, angleSigned);
}

void CraneController::UpdateWheels() {
    // Moves a fifth of the way per call: a steering angle of 4 aims at 20, giving 4 on the first
    // call from rest and 7.2 on the second. An angle of 10 aims at 50, but the lock below holds it
    // at 30.
    wheelSteer += (engine::Vec3{0.f, angleSigned * kWheelSteerFactor, 0.f} - wheelSteer) * kWheelSteerFollow;
    wheelSteer = engine::ClampMagnitude(wheelSteer, kSteeringLock);
    // The pivots sit under the turning body, which already carries the heading: the steering
    // offset is all that is left for them.
    for (auto& pivot : {wheelF1, wheelF2})
        if (pivot) pivot->SetLocalEulerAngles(wheelSteer);
    float spin = Speed() * 2.f;
    for (auto& wheel : wheelVisauls)
        if (wheel) wheel->Rotate(wheelRotateAxis * spin);
}

void CraneController::UpdateCaterpillar(float speedInput) {
    if (!wheelMaterial) return;
    engine::Vec2 offset = wheelMaterial->textureOffset();
    float y = offset.y +
              engine::Time::DeltaTime() * (moveSpeed * (float(wheelVisualRotateSide) * speedInput)) / 20.f;
    // Starting again from 0 keeps the offset small, so float steps stay fine however long the
    // crane drives.
    if (std::fabs(y) > kTrackWrap) y = 0.f;
    wheelMaterial->SetTextureOffset({offset.x, y});
}

void CraneController::PressTriggerEnter(engine::Transform* pressTransform) {
    // Set before the routine starts, since its loop tests the flag first.
    pressTriggered = true;
    StartRoutine(LookAtPress(engine::Handle<engine::Transform>(pressTransform)));
}

engine::Routine CraneController::LookAtPress(engine::Handle<engine::Transform> pressTransform) {
    // Tested again each frame, as the press or the body can be destroyed between frames.
    while (pressTriggered && pressTransform && craneBody) {
        engine::Vec3 d = pressTransform->position() - craneBody->position();
        d.y = 0.f;
        engine::Vec3 forward = craneBody->forward();
        // The offset is not normalised, so a distant press turns the body faster than a near one.
        forward += (d - forward) * engine::Clamp01(engine::Time::DeltaTime());
        // A vector of almost no length has no direction to look along, so the rotation is left
        // alone.
        if (engine::SqrMagnitude(forward) > 1e-8f) craneBody->SetRotation(engine::LookRotation(forward));
        co_await engine::NextFrame{};
    }
}

void CraneController::OnDestroy() {
    // The tweens act on these transforms, not on this component, so they are stopped here on all
    // three that it animates.
    if (trChild) engine::tween::StopAll(trChild.Get());
    if (magnetTransform) engine::tween::StopAll(magnetTransform.Get());
    if (engine::Transform* pivot = MagnetPivot()) engine::tween::StopAll(pivot);
}

}  // namespace game
