/*
 * Builds the load side of a crane under a given object: the load bar, two arm segments and the
 * magnet, then the model component and the particle effects. The arm is a chain of nodes from
 * mount to magnet, so turning one carries everything below it; meshes hang on these nodes as
 * separate children, which keeps their scale out of the chain. The components are wired to the
 * nodes once these exist, and the returned pointers let the caller connect its controller. Sizes
 * and angles that are the same for all cranes come from the production data.
 */
#include "content/vehicles/crane_parts.h"

#include "content/base/looks.h"
#include "content/production/production_data.h"
#include "content/production/production_looks.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/collection/CraneModel.h"
#include "game/collection/MagnetTrigger.h"
#include "game/common/PhysicsLayers.h"

namespace content {

using engine::GameObject;
using engine::Vec3;

namespace {

// Returns the component rather than the object, so it can go straight into a field of the model or
// the magnet.
engine::ParticleSystem* Effect(const char* name, engine::Transform* parent, Vec3 position,
                               const engine::ParticleSettings& s) {
    GameObject* obj = engine::CreateObject(name, parent);
    obj->transform().SetLocalPosition(position);
    return obj->AddComponent<engine::ParticleSystem>(s);
}

// With `play` false the system waits to be started. The puffs grow to twice their first size, so
// 0.15 to 0.3 becomes 0.3 to 0.6.
engine::ParticleSettings Puffs(engine::Color a, engine::Color b, float rate, bool play) {
    engine::ParticleSettings s;
    s.playOnEnable = play;
    s.emissionRate = rate;
    s.lifetime = {0.6f, 1.2f};
    s.speed = {0.4f, 1.f};
    s.size = {0.15f, 0.3f};
    s.endSizeFactor = 2.f;
    s.colorA = a;
    s.colorB = b;
    s.coneAngle = 20.f;
    return s;
}

}  // namespace

// Layout positions are local to `crane`. BuildCrane passes the upper body for it, so the bar and
// the arms turn with the cab.
CraneLoadParts BuildCraneLoadParts(GameObject* crane, engine::Transform* body,
                                   const CraneLoadLayout& layout) {
    const ProductionData& data = Production();
    ProductionLooks& looks = Looks();
    engine::Transform* root = &crane->transform();
    auto dark = layout.dark ? layout.dark : looks.stationDark;
    auto paint = layout.paint ? layout.paint : looks.station;

    // Load bar: a dark frame with the glass from the empty end to glassBone; the fill's head rides
    // from the empty end towards it.
    engine::Transform* bar = Node("LoadBar", root, layout.barBase);
    bar->SetLocalEulerAngles(layout.barEuler);
    GameObject* frame = MeshObject("LoadBarFrame", bar, engine::Mesh::Box(), dark, Vec3{0.f},
                                   {layout.barLength + 0.2f, 0.32f, 0.12f});
    // A bar length of 1.4 puts the empty end at x -0.7 and the other at 0.7; the frame is 1.6 long
    // and sticks out 0.1 past each.
    float half = layout.barLength * 0.5f;
    engine::Transform* minPoint = Node("BoneMinPoint", bar, {-half, 0.f, -0.1f});
    engine::Transform* maxPoint = Node("BoneMaxPoint", bar, {half, 0.f, -0.1f});
    // Glass and fill start at opposite ends, which is the pose of an empty bar at full length.
    // Their z of -0.1 makes them stand out from the frame, whose face is at -0.06.
    engine::Transform* glass = Node("GlassBone", bar, {half, 0.f, -0.1f});
    MeshObject("GlassEnd", glass, engine::Mesh::Box(), dark, Vec3{0.f}, {0.06f, 0.3f, 0.14f});
    engine::Transform* fill = Node("BarBone", bar, {-half, 0.f, -0.1f});
    GameObject* fillHead =
        MeshObject("BarFill", fill, engine::Mesh::Box(), looks.barGreen, Vec3{0.f}, {0.16f, 0.24f, 0.14f});

    // Arms: the lower one hinged on the body, the upper one at its end; both bend about their own z,
    // so they lie along their local x, turned to point forward.
    engine::Transform* mount = Node("ArmMount", root, layout.armBase);
    mount->SetLocalEulerAngles({0.f, -90.f, 0.f});
    engine::Transform* mainArm = Node("MainArm", mount, Vec3{0.f});
    // The box is centred on its node, so it is moved by half its length to put the hinge at its
    // end: a 2.4 beam sits at 1.2 and spans 0 to 2.4.
    MeshObject("MainArmBeam", mainArm, engine::Mesh::Box(), paint, {layout.mainArmLength * 0.5f, 0.f, 0.f},
               {layout.mainArmLength, 0.3f, 0.3f});
    engine::Transform* headArm = Node("HeadArm", mainArm, {layout.mainArmLength, 0.f, 0.f});
    MeshObject("HeadArmBeam", headArm, engine::Mesh::Box(), paint, {layout.headArmLength * 0.5f, 0.f, 0.f},
               {layout.headArmLength, 0.24f, 0.24f});
    // The magnet hangs from two joints at the arm's end, so that it can swing both ways. Turned so
    // that the joints' positive turns trail it backwards when the crane speeds up and outwards when
    // it turns.
    engine::Transform* hanger = Node("MagnetHanger", headArm, {layout.headArmLength, 0.f, 0.f});
    hanger->SetLocalEulerAngles({0.f, 180.f, 0.f});
    // Both joints sit at the same point, so either one swings the magnet about the arm's end. The
    // swing is the inner joint and follows the pivot.
    engine::Transform* pivot = Node("MagnetPivot", hanger, Vec3{0.f});
    engine::Transform* swing = Node("MagnetSwing", pivot, Vec3{0.f});
    // A cable of 1.4 is centred at -0.7 and ends at -1.4, where the magnet is placed; both must
    // use the same length.
    MeshObject("Cable", swing, engine::Mesh::Cylinder(), dark, {0.f, -layout.cableLength * 0.5f, 0.f},
               {0.05f, layout.cableLength, 0.05f});

    // The magnet: its touch collider (tag "Magnet") arms the press; its volume pulls active junk.
    GameObject* magnetObj = engine::CreateObject("Magnet", swing);
    magnetObj->transform().SetLocalPosition({0.f, -layout.cableLength, 0.f});
    magnetObj->SetTag("Magnet");
    magnetObj->SetLayer(game::layers::MagnetTouch);
    magnetObj->AddComponent<engine::BoxCollider>(Vec3{1.f, 0.4f, 1.f}, Vec3{0.f}, true);
    MeshObject("MagnetDisc", &magnetObj->transform(), engine::Mesh::Cylinder(), dark, Vec3{0.f},
               {1.1f, 0.25f, 1.1f});
    // A separate object because the layer is set per object, and the pulling volume needs another
    // one than the touch collider.
    GameObject* volume = engine::CreateObject("MagnetVolume", &magnetObj->transform());
    volume->SetLayer(game::layers::Magnet);
    // Lowered by half its height so that its top is level with the magnet's centre: a box 2 high
    // is centred at -1 and reaches down to -2.
    volume->transform().SetLocalPosition({0.f, -data.magnetBox.y * 0.5f, 0.f});
    auto* box = volume->AddComponent<engine::BoxCollider>(data.magnetBox, Vec3{0.f}, true);
    auto* magnet = volume->AddComponent<game::MagnetTrigger>();
    magnet->magnetCollider = box;
    engine::ParticleSettings spark =
        Puffs(engine::Color::Hex(0x9fd8ff), engine::Color::Hex(0xffffff), 14.f, true);
    // Sparks rise from a thin slab as wide and long as the volume. Size and end factor replace
    // those of Puffs, so sparks shrink to half instead of growing.
    spark.shape = engine::EmitterShape::Box;
    spark.boxSize = {data.magnetBox.x, 0.1f, data.magnetBox.z};
    spark.size = {0.05f, 0.1f};
    spark.endSizeFactor = 0.5f;
    // Half a height below the volume's centre is its bottom face.
    magnet->groundMagnetismParticles =
        Effect("GroundMagnetism", &volume->transform(), {0.f, -data.magnetBox.y * 0.5f, 0.f}, spark);

    auto* model = crane->AddComponent<game::CraneModel>();
    model->glassBone = glass;
    model->boneMaxPoint = maxPoint;
    model->boneMinPoint = minPoint;
    model->barBone = fill;
    model->barRenderer = fillHead->GetComponent<engine::MeshRenderer>();
    model->rootBarRenderer = frame->GetComponent<engine::MeshRenderer>();
    model->mainArm = mainArm;
    model->headArm = headArm;
    model->maxAngle = data.craneMaxAngle;
    model->craneBody = body;

    GameObject* driver =
        MeshObject("Driver", root, engine::Mesh::Capsule(), dark, {0.f, 1.6f, -0.2f}, {0.35f, 0.3f, 0.35f});
    // Hidden until something activates it through the model's pointer.
    driver->SetActive(false);
    model->driver = driver;
    // The only one of these effects that does not play by itself when enabled.
    model->engineSmokeParticle = Effect("EngineSmoke", root, {0.4f, 2.f, -1.3f},
                                        Puffs(engine::Color::Hex(0x5a5f66).WithAlpha(0.7f),
                                              engine::Color::Hex(0x9aa0a6).WithAlpha(0.5f), 8.f, false));
    model->dustparticle = {
        Effect("WheelDust", root, {0.f, 0.1f, -1.4f},
               Puffs(engine::Color::Hex(0xb49a74), engine::Color::Hex(0x8d7a5c), 10.f, true))};
    model->snowParticle = {Effect("WheelSnow", root, {0.f, 0.1f, -1.4f},
                                  Puffs(engine::Color::White(), engine::Color::Hex(0xdfe9f3), 10.f, true))};
    // Dust and snow share one spot, so one of them starts switched off. Activating the object is
    // enough to start the snow, as it plays on enable.
    model->snowParticle[0]->gameObject().SetActive(false);

    // Has to wait until here, since the model is added after the magnet.
    magnet->craneModel = model;
    // Filled by position in the order of CraneLoadParts. Pivot and swing have the same type, so
    // swapping them would still compile.
    return {model, magnet, pivot, swing, magnetObj};
}

}  // namespace content
