/*
 * Drives a ground digger and lowers the tiles around its digging point. Start connects the input
 * handler and passes it to a delayed takeover, and UpdateState turns the drag by the camera before
 * steering and moving. Cutting is separate: it runs in the physics step whether or not there is
 * input. The braking nod is played on the body's first child, and its tweens are stopped when the
 * digger is destroyed.
 */
#include "game/vehicles/DiggerController.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "game/input/CarInputHandler.h"
#include "game/vehicles/DiggingTile.h"
#include "game/vehicles/TakeControl.h"

namespace game {

namespace {
// A tile starting at local height 0 is gone after ten cuts, since 10 x 0.1 reaches -1.
constexpr float kCutPerStep = 0.1f;
constexpr float kDigRadius = 1.f;
constexpr float kDiggerTiltSpeed = 5.f;
constexpr float kDiggerBrakeTilt = 5.f;
constexpr float kDiggerBrakeTiltTime = 0.5f;
}  // namespace

void DiggerController::Start() {
    VehicleController::Start();
    if (!inputHandler) return;
    ListenTo(*inputHandler);
    TakeControlLater(input, engine::Handle<InputHandler>(inputHandler.Get()), &transform());
}

void DiggerController::UpdateState(engine::Vec3 inputDelta) {
    Steer(CameraRelative(inputDelta));
    Move(engine::Magnitude(inputDelta), slowDownSpeed);
}

engine::Transform* DiggerController::TiltedBody() const {
    if (!child || child->childCount() == 0) return nullptr;
    return child->GetChild(0);
}

// Braking below speed 5 gives no nod, so small corrections at a crawl leave the body still.
void DiggerController::PreBreak() {
    engine::Transform* body = TiltedBody();
    if (!body || !rBody || engine::Magnitude(rBody->velocity()) < kDiggerTiltSpeed) return;
    // Both start now; the return waits out the tilt and then takes over.
    engine::tween::TurnLocalTo(*body, {kDiggerBrakeTilt, 0.f, 0.f}, kDiggerBrakeTiltTime)
        .WithEase(engine::Ease::OutCubic);
    // The delay equals the first tween's length, so the body tips until 0.5 s and returns by 1 s
    // without both tweens writing the rotation together.
    engine::tween::TurnLocalTo(*body, engine::Vec3{0.f}, kDiggerBrakeTiltTime)
        .WithCurve(breakCurve)
        .WithDelay(kDiggerBrakeTiltTime);
}

void DiggerController::OnPhysicsStep() {
    if (!digPoint) return;
    engine::Vec3 centre = digPoint->position();
    engine::Vec3 axis = digPoint->right();
    // Once per collider: a tile with two colliders in reach sinks twice as fast.
    for (engine::Collider* c :
         engine::Physics::OverlapCapsule(centre + axis, centre - axis, kDigRadius, layerMaskDig))
        if (auto* tile = c->gameObject().GetComponent<DiggingTile>()) tile->Cut(kCutPerStep);
}

void DiggerController::OnDestroy() {
    if (engine::Transform* body = TiltedBody()) engine::tween::StopAll(body);
}

}  // namespace game
