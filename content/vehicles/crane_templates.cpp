// The crane templates: a driven chassis on wheels or tracks, a turning upper body with the cab, and
// the load parts (bar, arms, magnet) on the upper body.
#include <cmath>

#include "content/base/looks.h"
#include "content/vehicles/crane_data.h"
#include "content/vehicles/driven_vehicle.h"
#include "content/vehicles/vehicles_part.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_builder.h"
#include "engine/render/silhouette.h"
#include "game/collection/CraneModel.h"
#include "game/collection/MagnetTrigger.h"
#include "game/input/CarInputHandler.h"
#include "game/vehicles/Crane.h"
#include "game/vehicles/CraneController.h"

namespace content {

using engine::GameObject;
using engine::Vec3;
using WheelBase = game::VehicleController::WheelBase;

namespace {

// Made once per template and shared by the cranes built from it. `model` is white so that the
// colours built into the meshes show unchanged; `paint` and `dark` colour the plain boxes and
// cylinders of the load parts.
struct CraneMaterials {
    std::shared_ptr<engine::Material> model, paint, dark, track;
};

// The underside hangs at half the wheel radius, below the axle: 0.225 for a radius of 0.45.
// ChassisMesh and BuildCrane both use it, which keeps the upper body exactly on top of the
// chassis.
float ChassisBottom(const CraneTemplateData& d) {
    return d.wheelRadius * 0.5f;
}

// The chassis: frame, bumpers, side stripes and a light bar, one mesh.
std::shared_ptr<engine::Mesh> ChassisMesh(const CraneTemplateData& d) {
    const CraneLooks& c = d.looks;
    Vec3 s = d.chassis;
    // Height of the centre, as boxes are placed by their middle: 0.225 + 0.4 = 0.625 for a chassis
    // 0.8 high.
    float y = ChassisBottom(d) + s.y * 0.5f;
    engine::ModelBuilder b;
    b.Add(*engine::Mesh::Box(), {0.f, y, 0.f}, engine::kIdentity, s, c.paint);
    // The bumpers are centred on the end faces, so half of their 0.2 depth stands out.
    for (float z : {s.z * 0.5f, -s.z * 0.5f})
        b.Add(*engine::Mesh::Box(), {0.f, y - s.y * 0.2f, z}, engine::kIdentity,
              {s.x * 0.9f, s.y * 0.4f, 0.2f}, c.dark);
    for (float x : {s.x * 0.5f, -s.x * 0.5f})
        b.Add(*engine::Mesh::Box(), {x, y + s.y * 0.15f, 0.f}, engine::kIdentity,
              {0.04f, s.y * 0.2f, s.z * 0.8f}, c.trim);
    // Raised by half its own height of 0.1, so it rests on the chassis.
    b.Add(*engine::Mesh::Box(), {0.f, y + s.y * 0.5f + 0.05f, s.z * 0.42f}, engine::kIdentity,
          {s.x * 0.5f, 0.1f, 0.12f}, c.trim);
    return b.Build(d.name + " chassis");
}

// The upper body: turntable, cab with its windows, counterweight with warning stripes.
std::shared_ptr<engine::Mesh> UpperBodyMesh(const CraneTemplateData& d) {
    const CraneLooks& c = d.looks;
    Vec3 cab = d.cab;
    engine::ModelBuilder b;
    // The origin is the top of the chassis: a disc 0.16 high centred at 0.08 stands right on it.
    b.Add(*engine::Mesh::Cylinder(), {0.f, 0.08f, 0.f}, engine::kIdentity,
          {d.chassis.x * 0.8f, 0.16f, d.chassis.x * 0.8f}, c.dark);
    // The cab stands on the turntable, shifted towards negative x. A cab 1.1 high has its centre
    // at 0.16 + 0.55 = 0.71; windows, roof and lamp are placed from this point.
    Vec3 cabAt{-d.chassis.x * 0.22f, 0.16f + cab.y * 0.5f, 0.1f};
    b.Add(*engine::Mesh::Box(), cabAt, engine::kIdentity, cab, c.paint);
    b.Add(*engine::Mesh::Box(), cabAt + Vec3{0.f, cab.y * 0.15f, cab.z * 0.5f}, engine::kIdentity,
          {cab.x * 0.85f, cab.y * 0.45f, 0.04f}, c.glass);
    b.Add(*engine::Mesh::Box(), cabAt + Vec3{-cab.x * 0.5f, cab.y * 0.15f, 0.f}, engine::kIdentity,
          {0.04f, cab.y * 0.45f, cab.z * 0.7f}, c.glass);
    b.Add(*engine::Mesh::Box(), cabAt + Vec3{0.f, cab.y * 0.5f + 0.04f, 0.f}, engine::kIdentity,
          {cab.x * 1.05f, 0.08f, cab.z * 1.05f}, c.dark);
    b.Add(*engine::Mesh::Box(), cabAt + Vec3{0.f, cab.y * 0.5f + 0.1f, cab.z * 0.3f}, engine::kIdentity,
          {cab.x * 0.6f, 0.06f, 0.12f}, c.trim);
    float back = -d.chassis.z * 0.42f;
    b.Add(*engine::Mesh::Box(), {0.f, 0.5f, back}, engine::kIdentity, {d.chassis.x * 0.9f, 0.7f, 0.5f},
          c.dark);
    // Three slanted stripes at -1, 0 and 1 times the spacing: x -0.6, 0 and 0.6 for a chassis 2
    // wide. The counterweight ends 0.25 behind its centre, so at 0.26 the 0.02 thick stripes lie
    // on its rear face.
    for (int i = 0; i < 3; ++i)
        b.Add(*engine::Mesh::Box(), {(float(i) - 1.f) * d.chassis.x * 0.3f, 0.5f, back - 0.26f},
              engine::Euler(0.f, 0.f, 35.f), {0.14f, 0.75f, 0.02f}, c.trim);
    return b.Build(d.name + " upper body");
}

// Needs at least two axles, which the loader's range ensures. Sets the controller's two front
// pivots and its list of wheel transforms.
void AddWheels(const CraneTemplateData& d, const CraneMaterials& m, engine::Transform* body,
               game::CraneController* controller) {
    float r = d.wheelRadius;
    float width = r * 0.8f;
    // One mesh serves all wheels. The hub has half the diameter but is 5 percent wider than the
    // tyre, so it shows on both sides.
    auto mesh =
        engine::ModelBuilder()
            .Add(*engine::Mesh::Cylinder(), Vec3{0.f}, engine::kIdentity, {2.f * r, width, 2.f * r},
                 d.looks.dark)
            .Add(*engine::Mesh::Cylinder(), Vec3{0.f}, engine::kIdentity, {r, width * 1.05f, r}, d.looks.trim)
            .Build(d.name + " wheel");
    // Distance from the middle to the outer axles: 1.5 - 0.405 = 1.095 for a length of 3 and a
    // radius of 0.45.
    float half = d.chassis.z * 0.5f - r * 0.9f;
    for (int axle = 0; axle < d.axles; ++axle) {
        // Spreads the axles evenly from front to back: three of them stand at 1.095, 0 and -1.095.
        float z = half - 2.f * half * float(axle) / float(d.axles - 1);
        for (int side = 0; side < 2; ++side) {
            // A fifth of the wheel's width stays inside the chassis, so no gap shows between them.
            float x = (side == 0 ? 1.f : -1.f) * (d.chassis.x * 0.5f + width * 0.3f);
            engine::Transform* parent = body;
            Vec3 at{x, r, z};
            if (axle == 0) {
                // Front wheels turn on their own pivots.
                parent = Node(side == 0 ? "WheelF1" : "WheelF2", body, at);
                (side == 0 ? controller->wheelF1 : controller->wheelF2) = parent;
                // The pivot already stands at the wheel's place; keeping the offset would apply it
                // twice.
                at = Vec3{0.f};
            }
            // The cylinder stands along y; a quarter turn about z lays its axis across the crane.
            GameObject* wheel = MeshObject("Wheel", parent, mesh, m.model, at, Vec3{1.f}, {0.f, 0.f, 90.f});
            controller->wheelVisauls.emplace_back(&wheel->transform());
        }
    }
}

// The counterpart of AddWheels for tracks: the controller gets the track material, while its front
// pivots and wheel list stay as they are.
void AddTracks(const CraneTemplateData& d, const CraneMaterials& m, engine::Transform* body,
               game::CraneController* controller) {
    float r = d.wheelRadius;
    float width = d.chassis.x * 0.28f;
    auto rollers = engine::ModelBuilder();
    // Four rollers at -1.5, -0.5, 0.5 and 1.5 times the spacing: for a length of 3 that is z
    // -1.26, -0.42, 0.42 and 1.26. They are a tenth wider than the track, or it would hide them.
    for (int i = 0; i < 4; ++i)
        rollers.Add(*engine::Mesh::Cylinder(), {0.f, 0.f, (float(i) - 1.5f) * d.chassis.z * 0.28f},
                    engine::Euler(0.f, 0.f, 90.f), {r * 1.1f, width * 1.1f, r * 1.1f}, d.looks.trim);
    auto rollerMesh = rollers.Build(d.name + " rollers");
    for (float side : {1.f, -1.f}) {
        float x = side * (d.chassis.x * 0.5f - width * 0.3f);
        MeshObject("Track", body, engine::Mesh::Box(), m.track, {x, r, 0.f},
                   {width, 2.f * r, d.chassis.z * 1.05f});
        MeshObject("Rollers", body, rollerMesh, m.model, {x, r, 0.f});
    }
    controller->wheelMaterial = m.track;
}

// Nests root, Vehicle, Body and UpperBody. The rigid body and collider sit on Vehicle, the looks
// below it, and the Crane component on the root ties controller, magnet, load model and input
// together.
GameObject* BuildCrane(const std::string& name, const CraneTemplateData& d, const CraneMaterials& m) {
    GameObject* root = engine::CreateObject(name);
    auto* crane = root->AddComponent<game::Crane>();
    root->AddComponent<engine::Silhouette>()->color = Cranes().silhouette;

    GameObject* vehicle = engine::CreateObject("Vehicle", &root->transform());
    vehicle->SetTag("Player");
    // The yard is flat: the crane neither falls nor tips, it only drives and turns.
    auto* body = AddVehicleBody(vehicle, d.mass, d.colliderSize, d.colliderCenter,
                                engine::kFreezePositionY | engine::kFreezeRotation);
    auto* controller = AddVehicleController<game::CraneController>(vehicle, body, d.moveSpeed);
    // AddVehicleController returns only the controller, so the handler it added is fetched from
    // there for the Crane component.
    game::CarInputHandler* input = controller->inputHandler.Get();
    controller->wheelBase = d.wheelBase;
    controller->driftTweenCurve = d.driftCurve;
    controller->wheelRotateAxis = d.wheelRotateAxis;
    controller->wheelVisualRotateSide = d.wheelVisualRotateSide;

    // Lies between the physics object and the looks, so it can be turned without moving the
    // collider.
    engine::Transform* trChild = Node("Body", &vehicle->transform(), Vec3{0.f});
    controller->trChild = trChild;
    MeshObject("Chassis", trChild, ChassisMesh(d), m.model, Vec3{0.f});
    // A wheel base of `none` matches neither test and gets a bare chassis.
    if (d.wheelBase == WheelBase::wheels) AddWheels(d, m, trChild, controller);
    if (d.wheelBase == WheelBase::caterpillar) AddTracks(d, m, trChild, controller);

    // 0.225 + 0.8 = 1.025 for the default sizes.
    float top = ChassisBottom(d) + d.chassis.y;
    GameObject* upper = engine::CreateObject("UpperBody", trChild);
    upper->transform().SetLocalPosition({0.f, top, 0.f});
    MeshObject("Cab", &upper->transform(), UpperBodyMesh(d), m.model, Vec3{0.f});
    controller->craneBody = &upper->transform();

    // A copy, because the loaded data is const and carries no materials.
    CraneLoadLayout layout = d.load;
    layout.paint = m.paint;
    layout.dark = m.dark;
    // The upper body is both the parent and the bobbing node. Layout heights therefore count from
    // the chassis top: an arm base at 1.6 is 2.625 above the ground.
    CraneLoadParts parts = BuildCraneLoadParts(upper, &upper->transform(), layout);
    controller->magnetTransform = parts.magnetSwing;
    controller->magnetTrigger = parts.magnet;

    crane->magnetTrigger = parts.magnet;
    crane->craneModel = parts.model;
    crane->craneController = controller;
    crane->inputHandler = input;
    return root;
}

}  // namespace

// Needs SetCranes first, as one template is registered per loaded crane.
void RegisterCraneTemplates() {
    const CraneData& data = Cranes();
    for (size_t i = 0; i < data.cranes.size(); ++i) {
        const CraneTemplateData& d = data.cranes[i];
        CraneMaterials m;
        m.model = ColorMaterial(engine::Color::White(), d.name);
        m.paint = ColorMaterial(d.looks.paint, d.name + " paint");
        m.dark = ColorMaterial(d.looks.dark, d.name + " dark");
        m.track =
            engine::Material::Create(engine::Color::White(), StripeTexture(d.looks.dark), d.name + " track");
        // Repeats the stripes four times along the texture's second axis.
        m.track->SetTextureScale({1.f, 4.f});
        // VehiclesPart looks the templates up by this same name, in list order, to fill the
        // player's prefabs.
        std::string name = CraneTemplateName(i);
        // Captures the index instead of a reference to the crane, which would dangle once
        // SetCranes replaced the list. Sizes are thus read afresh at each build, while the
        // materials stay those made here.
        engine::Template::Register(name, [name, i, m] { return BuildCrane(name, Cranes().cranes[i], m); });
    }
}

}  // namespace content
