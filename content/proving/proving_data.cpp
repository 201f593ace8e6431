/*
 * Reads proving.json into one checked record and holds the record in use. LoadProvingData() goes
 * through the file section by section, passing the walker, digger and helicopter to their own
 * readers, which share the small helpers for sizes, placements, layers and colours. A value that
 * breaks a rule is reported through Fail() on the field concerned. Loading only returns the
 * record; SetProving() has to store it before Proving() can hand it out.
 */
#include "content/proving/proving_data.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "content/base/ease_curve_field.h"
#include "content/base/json_util.h"
#include "engine/physics/layers.h"

namespace content {

namespace {

// Until SetProving() runs, this is a default-constructed record.
ProvingData& CurrentProvingData() {
    static ProvingData data;
    return data;
}

constexpr float kReach = 1000.f;  // metres: nothing of the ground lies farther out

// The limit applies to each axis separately and is itself allowed; zero is refused.
engine::Vec3 Size(const Field& f, float max) {
    engine::Vec3 v = f.Vec3();
    if (v.x <= 0.f || v.y <= 0.f || v.z <= 0.f || v.x > max || v.y > max || v.z > max)
        f.Fail("expected three sizes above zero and at most " + std::to_string(int(max)));
    return v;
}

// Checked per axis, not by distance, so a point at 1000 on all three axes still passes.
engine::Vec3 Position(const Field& f) {
    engine::Vec3 v = f.Vec3();
    if (std::abs(v.x) > kReach || std::abs(v.y) > kReach || std::abs(v.z) > kReach)
        f.Fail("expected a position within " + std::to_string(int(kReach)) + " m");
    return v;
}

// Position and yaw are read straight from the given field, so callers pass the whole walker,
// vehicle or crane record.
Placement ReadPlacement(const Field& f) {
    return {Position(f["position"]), f["yaw"].Number(-360.f, 360.f)};
}

// Only the size is limited; the centre may be zero or negative.
BoxData ReadBox(const Field& f) {
    return {Size(f["size"], 100.f), f["center"].Vec3()};
}

// Filled by position, so the order here must follow the members of VehicleLooks; all four are
// colours, and a swap would still compile.
VehicleLooks ReadLooks(const Field& c) {
    return {c["paint"].Color(), c["dark"].Color(), c["trim"].Color(), c["glass"].Color()};
}

// The name is checked against the engine's layers at load time, so the layers must have their
// names before the file is read.
std::string KnownLayer(const Field& f) {
    std::string name = f.String();
    if (engine::Layers::NameToLayer(name) < 0) f.Fail("unknown layer \"" + name + "\"");
    return name;
}

engine::Vec3 OptionalVec3(const Field& f, const char* key) {
    return f.Has(key) ? f[key].Vec3() : engine::Vec3{0.f};
}

// The figure's joints, in the order the figure builds them.
const std::vector<std::string> kJoints = {"body", "head", "leftArm", "rightArm", "leftLeg", "rightLeg"};

// A swing must name its joint; the rest is optional, with zero vectors, phase 0 and harmonic 1 as
// defaults. Several swings may name the same joint, and an empty list is accepted.
engine::PoseClip ReadClip(const Field& f) {
    engine::PoseClip clip;
    clip.period = f["period"].Number(0.05f, 30.f);
    Field swings = f["swings"];
    for (size_t i = 0; i < swings.size(); ++i) {
        Field s = swings[i];
        engine::JointSwing swing;
        std::string name = s["joint"].String();
        auto it = std::find(kJoints.begin(), kJoints.end(), name);
        // The index below relies on Fail() not returning, since the end iterator would give 6, one
        // past the last joint.
        if (it == kJoints.end())
            s["joint"].Fail("unknown joint \"" + name +
                            "\" (body, head, leftArm, rightArm, leftLeg, rightLeg)");
        // The clip stores the joint's place in kJoints, so "leftArm" becomes 2. Reordering that
        // list changes what the stored indices mean.
        swing.joint = int(it - kJoints.begin());
        swing.offset = OptionalVec3(s, "offset");
        swing.amplitude = OptionalVec3(s, "amplitude");
        swing.bob = OptionalVec3(s, "bob");
        swing.phase = s.Has("phase") ? s["phase"].Number(0.f, 1.f) : 0.f;
        swing.harmonic = s.Has("harmonic") ? s["harmonic"].Number(0.25f, 8.f) : 1.f;
        clip.swings.push_back(swing);
    }
    return clip;
}

WalkerData ReadWalker(const Field& w) {
    WalkerData d;
    d.at = ReadPlacement(w);
    d.speed = w["speed"].Number(0.1f, 50.f);
    Field c = w["colors"];
    d.skin = c["skin"].Color();
    d.shirt = c["shirt"].Color();
    d.trousers = c["trousers"].Color();
    d.helmet = c["helmet"].Color();
    d.boots = c["boots"].Color();
    // The walker carries the same list that ReadClip() indexes, which keeps the swings' numbers
    // and the joint names in step.
    d.joints = kJoints;
    Field poses = w["poses"];
    // Slot 0 is idle and slot 1 is run.
    d.poses[0] = ReadClip(poses["idle"]);
    d.poses[1] = ReadClip(poses["run"]);
    return d;
}

// Fills the part common to digger and helicopter in place, so each reader calls it first and then
// adds its own fields.
void ReadDrivenVehicle(const Field& f, DrivenVehicleData& d) {
    d.at = ReadPlacement(f);
    d.moveSpeed = f["moveSpeed"].Number(0.f, 1000.f);
    d.mass = f["mass"].Number(1.f, 100000.f);
    d.collider = ReadBox(f["collider"]);
    d.looks = ReadLooks(f["colors"]);
}

DiggerData ReadDigger(const Field& f) {
    DiggerData d;
    ReadDrivenVehicle(f, d);
    d.breakCurve = ReadEaseCurve(f["breakCurve"]);
    d.digLayer = KnownLayer(f["digLayer"]);
    d.digPoint = f["digPoint"].Vec3();
    // Shares the "colors" object with the looks read above, so it needs this key besides the four
    // common ones.
    d.blade = f["colors"]["blade"].Color();
    return d;
}

HelicopterData ReadHelicopter(const Field& f) {
    HelicopterData d;
    ReadDrivenVehicle(f, d);
    d.height = f["height"].Number(1.f, 49.f);
    d.rotorSpeed = f["rotorSpeed"].Number(0.f, 100000.f);
    d.magnetDepth = f["magnetDepth"].Number(0.5f, 40.f);
    d.startsAfter = f["startsAfter"].Number(0.f, 3600.f);
    d.layer = KnownLayer(f["layer"]);
    // "Default" passes KnownLayer() as a real layer, so it has to be refused separately.
    if (d.layer == "Default") f["layer"].Fail("expected a layer other than \"Default\"");
    Field c = f["colors"];
    d.magnet = c["magnet"].Color();
    d.line = c["line"].Color();
    // The pad's colour sits on the helicopter record itself, not under "colors".
    d.pad = f["pad"].Color();
    return d;
}

}  // namespace

// craneCount bounds the parked crane's index, so the number of cranes must be known before this
// call.
ProvingData LoadProvingData(const std::string& contentDir, size_t craneCount) {
    Field root = Field::ReadFile(contentDir + "/proving.json");
    ProvingData d;
    d.sky = root["sky"].Color();
    Field fog = root["fog"];
    d.fogColor = fog["color"].Color();
    d.fogStart = fog["start"].Number(0.f, 5000.f);
    // The start is the lower bound here, so it must be read first; an end equal to the start is
    // accepted.
    d.fogEnd = fog["end"].Number(d.fogStart, 5000.f);

    Field ground = root["ground"];
    d.groundSize = ground["size"].Vec2();
    // The limit is twice kReach because the ground spreads both ways from the origin: 2000 m wide
    // reaches 1000 m to each side.
    if (d.groundSize.x <= 0.f || d.groundSize.y <= 0.f || d.groundSize.x > 2.f * kReach ||
        d.groundSize.y > 2.f * kReach)
        ground["size"].Fail("expected two sizes above zero");
    d.groundThickness = ground["thickness"].Number(0.1f, 50.f);
    d.ground = ground["color"].Color();
    d.pitWall = ground["pitWall"].Color();
    d.pitFloor = ground["pitFloor"].Color();
    d.riseColor = ground["riseColor"].Color();

    Field rise = root["rise"];
    d.rise = {Size(rise["size"], 100.f), Position(rise["center"])};
    Field pit = root["pit"];
    d.pitCenter = Position(pit["center"]);
    d.pitSize = pit["size"].Vec2();
    // The pit's far edge must stay strictly inside the ground on x and z; pitSize.y runs along z.
    // On ground 100 wide, a pit 20 wide may be centred at 39 (39 + 10 = 49, below 50) but not at
    // 40.
    if (d.pitSize.x <= 0.f || d.pitSize.y <= 0.f ||
        std::abs(d.pitCenter.x) + d.pitSize.x * 0.5f >= d.groundSize.x * 0.5f ||
        std::abs(d.pitCenter.z) + d.pitSize.y * 0.5f >= d.groundSize.y * 0.5f)
        pit["size"].Fail("expected a hole that lies inside the ground");
    d.pitDepth = pit["depth"].Number(1.f, 500.f);

    d.walker = ReadWalker(root["walker"]);

    Field crane = root["parkedCrane"];
    // With three cranes the index may be 0 to 2; with none the range is empty and no index fits.
    d.parkedCrane = crane["crane"].Int(0, int(craneCount) - 1);
    d.craneAt = ReadPlacement(crane);
    Field selecter = crane["selecter"];
    d.selecter = {Size(selecter["size"], 20.f), Position(selecter["position"])};
    d.selecterColor = selecter["color"].Color();

    d.digger = ReadDigger(root["digger"]);

    Field groups = root["tileGroups"];
    std::set<std::string> ids;
    for (size_t i = 0; i < groups.size(); ++i) {
        Field g = groups[i];
        TileGroupData t;
        t.id = g["id"].String();
        // insert() reports false in second for an id already seen, so one test both records the id
        // and catches a duplicate.
        if (t.id.empty() || !ids.insert(t.id).second) g["id"].Fail("expected a key no other group has");
        t.origin = Position(g["origin"]);
        t.columns = g["columns"].Int(1, 64);
        t.rows = g["rows"].Int(1, 64);
        t.tileSize = g["tileSize"].Number(0.2f, 20.f);
        d.tileGroups.push_back(t);
    }
    // Checked after the loop, as an empty list would pass through it unnoticed.
    if (d.tileGroups.empty()) groups.Fail("expected at least one tile group");
    Field colors = root["tileColors"];
    for (size_t i = 0; i < colors.size(); ++i) d.tileColors.push_back(colors[i].Color());
    if (d.tileColors.empty()) colors.Fail("expected at least one colour");

    d.helicopter = ReadHelicopter(root["helicopter"]);
    return d;
}

const ProvingData& Proving() {
    return CurrentProvingData();
}

// Assigns into the same object, so references from Proving() stay valid but see the new values;
// pointers into its old lists do not survive.
void SetProving(ProvingData data) {
    CurrentProvingData() = std::move(data);
}

}  // namespace content
