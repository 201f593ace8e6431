#pragma once
// A ground vehicle that digs: every physics step it sinks the diggable tiles touching a capsule at
// its digging point. Placed by hand, it takes the input and the camera 12 s after it starts.
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/physics/layers.h"
#include "engine/tween/ease.h"
#include "game/vehicles/VehicleController.h"

namespace game {

class InputControl;
class CarInputHandler;

class DiggerController : public VehicleController {
public:
    void Start() override;
    void UpdateState(engine::Vec3 inputDelta) override;

    void OnPhysicsStep() override;
    void OnDestroy() override;

    engine::Handle<InputControl> input;
    engine::Handle<CarInputHandler> inputHandler;
    engine::Handle<engine::Transform> child;
    engine::Handle<engine::Transform> digPoint;
    engine::EaseCurve breakCurve;
    engine::LayerMask layerMaskDig = 0;

private:
    void PreBreak() override;
    engine::Transform* TiltedBody() const;
};

}  // namespace game
