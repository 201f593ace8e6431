#pragma once
// The crane: drives with its handler's drag turned by the game camera's yaw, and adds its character:
// the upper body lagging behind the chassis and facing the press, the body tilt when accelerating and
// braking, the swinging magnet, and rolling wheels or scrolling tracks.
#include <memory>
#include <vector>

#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "game/production/IPressVisitor.h"
#include "game/vehicles/VehicleController.h"

namespace engine {
class Material;
}

namespace game {

class CarInputHandler;
class MagnetTrigger;

class CraneController : public VehicleController, public IPressVisitor {
public:
    void Start() override;
    void UpdateState(engine::Vec3 inputDelta) override;
    void Move(float speedInput, float slowDown) override { VehicleController::Move(speedInput, slowDown); }
    void Steer(engine::Vec3 inputVector) override;
    void SlowDown(float lerpSpeed) override { VehicleController::SlowDown(lerpSpeed); }
    void ForceBreak() override { VehicleController::ForceBreak(); }

    // From the shredder zone: the upper body faces the zone while the crane is inside it.
    void PressTriggerEnter(engine::Transform* pressTransform) override;
    void PressTriggerExit() override { pressTriggered = false; }

    void OnDestroy() override;

    // Set by the crane template.
    engine::Handle<CarInputHandler> inputHandler;
    engine::Handle<engine::Transform> trChild;
    engine::Handle<engine::Transform> craneBody;
    engine::EaseCurve driftTweenCurve;
    engine::Handle<engine::Transform> magnetTransform;
    engine::Handle<MagnetTrigger> magnetTrigger;
    std::shared_ptr<engine::Material> wheelMaterial;
    int wheelVisualRotateSide = 1;
    engine::Vec3 wheelRotateAxis{1.f, 0.f, 0.f};
    engine::Handle<engine::Transform> wheelF1, wheelF2;
    std::vector<engine::Handle<engine::Transform>> wheelVisauls;

    engine::Vec3 wheelSteer{0.f};
    bool carBreakAnim = false;
    bool pressTriggered = false;
    bool magnetXAnim = false;

private:
    void PreBreak() override { carBreakAnim = true; }
    void BreakAnim();
    void AccelerationAnim();
    void UpdateWheels();
    void UpdateCaterpillar(float speedInput);
    void MagnetRotateX();
    void MagnetAccAnim(engine::Transform& magnetTr, engine::Vec3 axis, float signedAngle);
    void MagnetBreakAnim(engine::Transform& magnetTr, engine::Vec3 axis);
    engine::Routine LookAtPress(engine::Handle<engine::Transform> pressTransform);
    engine::Transform* MagnetPivot() const;
    float Speed() const;
};

}  // namespace game
