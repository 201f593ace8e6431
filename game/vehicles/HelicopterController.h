#pragma once
// A flying vehicle: hovers a fixed height above the ground under it, tilts with speed and turns,
// spins its rotors and lowers or raises a magnet on a line with the arrow keys. Placed by hand, it
// takes the input and the camera 12 s after it starts.
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/render/line_renderer.h"
#include "game/vehicles/VehicleController.h"

namespace game {

class InputControl;
class CarInputHandler;

class HelicopterController : public VehicleController {
public:
    void Start() override;
    void UpdateState(engine::Vec3 inputDelta) override;
    void Steer(engine::Vec3 inputVector) override;

    void UpdateMagnetLine();
    void SetMagnetHeight(float percent, float duration);

    void OnPhysicsStep() override;
    void OnDestroy() override;

    engine::Handle<InputControl> input;
    engine::Handle<CarInputHandler> inputHandler;
    engine::Handle<engine::Transform> child;
    engine::Handle<engine::Transform> holder;
    engine::Handle<engine::Transform> magnetTrans;
    engine::Handle<engine::Transform> maxHeightPoint;
    engine::Handle<engine::Transform> rotorBig, rotorSmall;
    engine::Handle<engine::LineRenderer> magnetLine;
    float driftLerpSpeed = 0.05f;
    float sideDriftScale = 3.f;
    float forwardDriftScale = 0.7f;
    float height = 15.f;
    float rotorSpeed = 100.f;
    engine::RaycastHit rHit;
    float magnetNormalizedHeight = 0.f;
};

}  // namespace game
