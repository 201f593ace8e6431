/*
 * Reads cranes.json into one CraneData value and holds the copy that other content reads through
 * Cranes(). LoadCraneData takes every crane through ReadCrane, which passes a range with most
 * numbers, then reads the camera, the colours and the start values. It only returns the result:
 * SetCranes has to store it before Cranes() gives anything but defaults. A crane's place in the
 * list is its id.
 */
#include "content/vehicles/crane_data.h"

#include "content/base/ease_curve_field.h"
#include "content/base/json_util.h"

namespace content {

namespace {

// Built with the struct's defaults on first use, so the crane list is empty until SetCranes has
// run.
CraneData& CurrentCraneData() {
    static CraneData data;
    return data;
}

// The match is exact and case-sensitive. Nothing is returned after Fail, so Fail must not come
// back here.
game::VehicleController::WheelBase ReadWheelBase(const Field& f) {
    std::string s = f.String();
    if (s == "wheels") return game::VehicleController::WheelBase::wheels;
    if (s == "caterpillar") return game::VehicleController::WheelBase::caterpillar;
    if (s == "none") return game::VehicleController::WheelBase::none;
    f.Fail("expected \"wheels\", \"caterpillar\" or \"none\"");
}

engine::Vec3 PositiveSize(const Field& f) {
    engine::Vec3 v = f.Vec3();
    if (v.x <= 0.f || v.y <= 0.f || v.z <= 0.f) f.Fail("expected three sizes above zero");
    return v;
}

// The load layout's paint and dark materials stay unset here; BuildCrane fills them in on its own
// copy.
CraneTemplateData ReadCrane(const Field& c) {
    CraneTemplateData d;
    d.name = c["name"].String();
    d.wheelBase = ReadWheelBase(c["wheelBase"]);
    d.moveSpeed = c["moveSpeed"].Number(0.f, 1000.f);
    d.mass = c["mass"].Number(1.f, 100000.f);
    d.driftCurve = ReadEaseCurve(c["driftCurve"]);
    d.wheelRotateAxis = c["wheelRotateAxis"].Vec3();
    d.wheelVisualRotateSide = c["wheelVisualRotateSide"].Int(-10, 10);
    d.chassis = PositiveSize(c["chassis"]);
    d.wheelRadius = c["wheelRadius"].Number(0.1f, 3.f);
    // Two is the least because AddWheels divides by axles - 1 to spread them.
    d.axles = c["axles"].Int(2, 6);
    d.cab = PositiveSize(c["cab"]);
    Field collider = c["collider"];
    d.colliderSize = PositiveSize(collider["size"]);
    d.colliderCenter = collider["center"].Vec3();
    Field colors = c["colors"];
    d.looks = {colors["paint"].Color(), colors["trim"].Color(), colors["dark"].Color(),
               colors["glass"].Color()};
    Field load = c["load"];
    d.load.armBase = load["armBase"].Vec3();
    d.load.barBase = load["barBase"].Vec3();
    d.load.barEuler = load["barEuler"].Vec3();
    d.load.mainArmLength = load["mainArmLength"].Number(0.5f, 10.f);
    d.load.headArmLength = load["headArmLength"].Number(0.5f, 10.f);
    d.load.cableLength = load["cableLength"].Number(0.1f, 10.f);
    d.load.barLength = load["barLength"].Number(0.2f, 5.f);
    return d;
}

}  // namespace

CraneData LoadCraneData(const std::string& contentDir) {
    Field root = Field::ReadFile(contentDir + "/cranes.json");
    CraneData data;
    Field cranes = root["cranes"];
    for (size_t i = 0; i < cranes.size(); ++i) data.cranes.push_back(ReadCrane(cranes[i]));
    // Has to come before craneID is read: with no cranes that range would end at -1.
    if (data.cranes.empty()) cranes.Fail("expected at least one crane");

    data.inputFieldOfView = root["inputCamera"]["fieldOfView"].Number(1.f, 120.f);

    Field effects = root["effects"];
    data.effects = {effects["change"].Color(), effects["changeEdge"].Color(), effects["upgrade"].Color(),
                    effects["upgradeEdge"].Color()};

    data.silhouette = root["silhouette"].Color();

    Field start = root["startUpgrade"];
    data.startMagnet.magnetRadius = start["magnetRadius"].Number(0.f, 100.f);
    data.startMagnet.maxWeight = start["maxWeight"].Int(0, 100000);
    // An index into the list just read: three cranes allow 0 to 2.
    data.startMagnet.craneID = start["craneID"].Int(0, int(data.cranes.size()) - 1);
    data.startCrane.kgLimit = start["kgLimit"].Number(0.1f, 100000.f);
    data.startCrane.barValue = start["barValue"].Number(0.f, 1.f);
    return data;
}

const CraneData& Cranes() {
    return CurrentCraneData();
}

// Replaces the whole set, so references to single cranes taken earlier must not be used
// afterwards.
void SetCranes(CraneData data) {
    CurrentCraneData() = std::move(data);
}

}  // namespace content
