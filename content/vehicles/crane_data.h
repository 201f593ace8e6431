#pragma once
// The player's crane models (cranes.json), in upgrade order: their driving values, their looks and
// the layout of their load parts; and the upgrade record that gives a fresh game its first crane.
#include <string>
#include <vector>

#include "content/vehicles/crane_parts.h"
#include "engine/core/color.h"
#include "engine/tween/ease.h"
#include "game/common/UpgradeData.h"
#include "game/vehicles/VehicleController.h"

namespace content {

struct CraneLooks {
    engine::Color paint = engine::Color::White();
    engine::Color trim = engine::Color::White();
    engine::Color dark = engine::Color::Black();
    engine::Color glass = engine::Color::White();
};

struct CraneTemplateData {
    std::string name;
    game::VehicleController::WheelBase wheelBase = game::VehicleController::WheelBase::wheels;
    float moveSpeed = 50.f;
    float mass = 800.f;
    engine::EaseCurve driftCurve;
    engine::Vec3 wheelRotateAxis{1.f, 0.f, 0.f};
    int wheelVisualRotateSide = 1;
    engine::Vec3 chassis{2.f, 0.8f, 3.f};  // width, height, length; stands on y = 0
    float wheelRadius = 0.45f;
    int axles = 2;
    engine::Vec3 cab{1.2f, 1.1f, 1.2f};
    engine::Vec3 colliderSize{2.f, 1.6f, 3.f};
    engine::Vec3 colliderCenter{0.f, 0.8f, 0.f};
    CraneLooks looks;
    CraneLoadLayout load;
};

// Colours of the bursts of a model change and of a level gained.
struct CraneEffects {
    engine::Color change = engine::Color::White(), changeEdge = engine::Color::White();
    engine::Color upgrade = engine::Color::White(), upgradeEdge = engine::Color::White();
};

struct CraneData {
    std::vector<CraneTemplateData> cranes;
    // The still camera drags are measured through, with the driving view's angles: its narrow view
    // sets how far the finger moves for full throttle.
    float inputFieldOfView = 12.f;
    CraneEffects effects;
    // The flat shape a crane shows where the station or anything else hides it.
    engine::Color silhouette = engine::Color::Hex(0x6fc3ff);
    // The magnet and load the proving ground's parked crane is driven with.
    game::MagnetUpgrade startMagnet;
    game::CraneUpgrade startCrane;
};

CraneData LoadCraneData(const std::string& contentDir);
const CraneData& Cranes();
void SetCranes(CraneData data);

}  // namespace content
