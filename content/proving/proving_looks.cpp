/*
 * Builds the visible bodies of the digger, the helicopter and the walking driver out of boxes,
 * spheres, cylinders and capsules. Each builder creates a small tree of nodes under the given
 * transform, merges the shapes of each moving part into one coloured mesh and hangs it on its
 * node. The nodes that controllers or the pose player move are returned, so what hangs from what
 * decides which parts move together. Vehicle shapes scale partly with the collider size and partly
 * use fixed measures, so a very different collider calls for another look at the proportions.
 */
#include "content/proving/proving_looks.h"

#include "content/base/looks.h"
#include "engine/core/world.h"
#include "engine/render/model_builder.h"

namespace content {

using engine::Color;
using engine::ModelBuilder;
using engine::Vec3;

namespace {

// One white material per look: the colours live in the vertices.
void Draw(const std::string& name, engine::Transform* parent, const ModelBuilder& model,
          const std::shared_ptr<engine::Material>& material, Vec3 at = Vec3{0.f}) {
    MeshObject(name, parent, model.Build(name), material, at);
}

}  // namespace

DiggerLook BuildDiggerLook(engine::Transform& vehicle, const DiggerData& d) {
    const VehicleLooks& c = d.looks;
    auto material = ColorMaterial(Color::White(), "Digger");
    DiggerLook look;
    look.child = Node("Body", &vehicle, Vec3{0.f});
    // Frame has to be the first child of Body, because the braking tilt is applied to that first
    // child. All the digger's meshes hang below it and tilt with it.
    engine::Transform* frame = Node("Frame", look.child, Vec3{0.f});
    Vec3 s = d.collider.size;
    const engine::Mesh& box = *engine::Mesh::Box();
    const engine::Mesh& cylinder = *engine::Mesh::Cylinder();

    ModelBuilder tracks;
    for (float side : {-1.f, 1.f}) {
        // The tracks end flush with the collider: at a width of 2 the centre is at 0.72 and the
        // track 0.56 wide, so it runs from 0.44 to 1.0.
        float x = side * s.x * 0.36f;
        tracks.Add(box, {x, 0.35f, 0.f}, engine::kIdentity, {s.x * 0.28f, 0.7f, s.z * 0.95f}, c.dark);
        // Four wheels spaced evenly about the middle, at -1.5, -0.5, 0.5 and 1.5 steps. They are
        // turned to lie along x, and are slightly wider than the track and pushed outwards so that
        // their ends show.
        for (int i = 0; i < 4; ++i)
            tracks.Add(cylinder, {x + side * 0.02f, 0.35f, (float(i) - 1.5f) * s.z * 0.24f},
                       engine::Euler(0.f, 0.f, 90.f), {0.5f, s.x * 0.29f, 0.5f}, c.trim);
    }
    Draw("Tracks", frame, tracks, material);

    ModelBuilder body;
    body.Add(box, {0.f, 0.95f, -0.1f}, engine::kIdentity, {s.x * 0.8f, 0.55f, s.z * 0.8f}, c.paint);
    body.Add(box, {-s.x * 0.12f, 1.65f, -0.35f}, engine::kIdentity, {s.x * 0.5f, 0.9f, s.z * 0.38f}, c.paint);
    // The window is centred on the cab's front face, half the cab's depth of 0.38 ahead of its
    // middle, so half of its thickness stands out and is seen.
    body.Add(box, {-s.x * 0.12f, 1.75f, -0.35f + s.z * 0.19f}, engine::kIdentity, {s.x * 0.42f, 0.45f, 0.04f},
             c.glass);
    body.Add(box, {-s.x * 0.12f, 2.13f, -0.35f}, engine::kIdentity, {s.x * 0.56f, 0.07f, s.z * 0.42f},
             c.trim);
    body.Add(box, {0.f, 1.25f, -s.z * 0.45f}, engine::kIdentity, {s.x * 0.78f, 0.45f, 0.35f}, c.dark);
    body.Add(cylinder, {s.x * 0.25f, 1.9f, -s.z * 0.3f}, engine::kIdentity, {0.12f, 0.7f, 0.12f}, c.dark);
    Draw("Body", frame, body, material);

    // The blade in front, around the digging point.
    ModelBuilder blade;
    // The arms are placed by the collider's length but the blade by digPoint.z, so changing one
    // without the other pulls them apart.
    for (float side : {-1.f, 1.f})
        blade.Add(box, {side * s.x * 0.3f, 0.8f, s.z * 0.45f}, engine::Euler(-25.f, 0.f, 0.f),
                  {0.14f, 0.14f, 1.1f}, c.dark);
    blade.Add(box, {0.f, 0.45f, d.digPoint.z - 0.15f}, engine::Euler(-12.f, 0.f, 0.f),
              {s.x * 1.15f, 0.8f, 0.14f}, d.blade);
    blade.Add(box, {0.f, 0.08f, d.digPoint.z}, engine::kIdentity, {s.x * 1.15f, 0.06f, 0.4f}, c.trim);
    Draw("Blade", frame, blade, material);

    // Hangs from the vehicle and not from Frame, so the braking tilt does not move the point where
    // digging happens.
    look.digPoint = Node("DigPoint", &vehicle, d.digPoint);
    return look;
}

HelicopterLook BuildHelicopterLook(engine::Transform& vehicle, const HelicopterData& d) {
    const VehicleLooks& c = d.looks;
    auto material = ColorMaterial(Color::White(), "Helicopter");
    const engine::Mesh& box = *engine::Mesh::Box();
    const engine::Mesh& sphere = *engine::Mesh::Sphere();
    const engine::Mesh& cylinder = *engine::Mesh::Cylinder();
    Vec3 s = d.collider.size;
    HelicopterLook look;
    // The vehicle's origin is the body's middle, above the skids: its ground ray starts there.
    float lift = s.y * 0.5f;
    look.child = Node("Body", &vehicle, Vec3{0.f});
    // Lowering the model by half the collider's height lets the shapes below use heights measured
    // from the ground: at a collider height of 2, a part at y = 1.2 ends up 0.2 above the
    // vehicle's origin.
    engine::Transform* model = Node("Model", look.child, {0.f, -lift, 0.f});

    ModelBuilder hull;
    hull.Add(sphere, {0.f, 1.2f, 0.5f}, engine::kIdentity, {s.x * 0.8f, 1.5f, s.z * 0.45f}, c.paint);
    hull.Add(sphere, {0.f, 1.35f, 1.1f}, engine::kIdentity, {s.x * 0.62f, 1.05f, s.z * 0.26f}, c.glass);
    hull.Add(box, {0.f, 1.45f, -s.z * 0.35f}, engine::kIdentity, {0.35f, 0.35f, s.z * 0.55f}, c.paint);
    hull.Add(box, {0.f, 1.85f, -s.z * 0.6f}, engine::Euler(-20.f, 0.f, 0.f), {0.12f, 0.9f, 0.5f}, c.paint);
    hull.Add(box, {0.f, 1.5f, -s.z * 0.35f}, engine::kIdentity, {0.38f, 0.06f, s.z * 0.3f}, c.trim);
    hull.Add(cylinder, {0.f, 2.05f, 0.4f}, engine::kIdentity, {0.3f, 0.35f, 0.3f}, c.dark);
    for (float side : {-1.f, 1.f}) {
        hull.Add(box, {side * s.x * 0.38f, 0.08f, 0.4f}, engine::kIdentity, {0.1f, 0.1f, s.z * 0.45f},
                 c.dark);
        // Two struts per skid, leaning by side so that left and right mirror each other.
        for (float z : {-0.2f, 1.0f})
            hull.Add(box, {side * s.x * 0.3f, 0.3f, z}, engine::Euler(0.f, 0.f, side * 20.f),
                     {0.07f, 0.5f, 0.07f}, c.dark);
    }
    Draw("Hull", model, hull, material);

    // A node of its own at the hub, so that the blades can spin about their centre without the
    // hull.
    look.rotorBig = Node("RotorBig", model, {0.f, 2.25f, 0.4f});
    ModelBuilder big;
    big.Add(cylinder, Vec3{0.f}, engine::kIdentity, {0.35f, 0.12f, 0.35f}, c.dark);
    // Each box runs through the hub and makes two blades, so two boxes at right angles give four.
    for (float yaw : {0.f, 90.f})
        big.Add(box, Vec3{0.f}, engine::Euler(0.f, yaw, 0.f), {s.z * 1.25f, 0.04f, 0.28f}, c.dark);
    Draw("Blades", look.rotorBig, big, material);

    look.rotorSmall = Node("RotorSmall", model, {0.24f, 1.9f, -s.z * 0.62f});
    ModelBuilder small;
    for (float roll : {0.f, 90.f})
        small.Add(box, Vec3{0.f}, engine::Euler(0.f, 0.f, roll), {0.05f, 1.1f, 0.16f}, c.trim);
    Draw("Blades", look.rotorSmall, small, material);

    // The magnet hangs from the holder under the belly; the line joins them in world space.
    look.holder = Node("Holder", &vehicle, {0.f, 0.4f - lift, 0.4f});
    // A child of the holder and not of the magnet, so this mark stays in place while the magnet
    // moves.
    look.maxHeightPoint = Node("MaxHeightPoint", look.holder, {0.f, -d.magnetDepth, 0.f});
    look.magnet = Node("Magnet", look.holder, Vec3{0.f});
    ModelBuilder magnet;
    // The shapes lie below the node's origin, which is where the line ends, so the line meets the
    // top of the magnet.
    magnet.Add(cylinder, {0.f, -0.25f, 0.f}, engine::kIdentity, {1.1f, 0.3f, 1.1f}, d.magnet);
    magnet.Add(cylinder, {0.f, -0.05f, 0.f}, engine::kIdentity, {0.2f, 0.2f, 0.2f}, c.dark);
    magnet.Add(cylinder, {0.f, -0.42f, 0.f}, engine::kIdentity, {1.0f, 0.06f, 1.0f}, c.trim);
    Draw("MagnetBody", look.magnet, magnet, material);
    return look;
}

std::vector<engine::Transform*> BuildWalkerLook(engine::Transform& walker, const WalkerData& d) {
    auto material = ColorMaterial(Color::White(), "Walker");
    const engine::Mesh& box = *engine::Mesh::Box();
    const engine::Mesh& sphere = *engine::Mesh::Sphere();
    const engine::Mesh& capsule = *engine::Mesh::Capsule();
    // The legs' pivot height must match the leg's length: the boot's sole is 0.84 + 0.06 = 0.9
    // below the hip, which puts it at y = 0.
    constexpr float kHip = 0.9f;

    // The body pivots at the hips; head and arms hang from it, the legs from the walker itself.
    engine::Transform* body = Node("Body", &walker, {0.f, kHip, 0.f});
    Draw("Torso", body,
         ModelBuilder()
             .Add(box, {0.f, 0.32f, 0.f}, engine::kIdentity, {0.5f, 0.62f, 0.28f}, d.shirt)
             .Add(box, {0.f, 0.03f, 0.f}, engine::kIdentity, {0.48f, 0.12f, 0.27f}, d.trousers)
             .Add(box, {0.f, 0.42f, 0.145f}, engine::kIdentity, {0.3f, 0.08f, 0.02f}, d.helmet),
         material);
    engine::Transform* head = Node("Head", body, {0.f, 0.66f, 0.f});
    Draw("Head", head,
         ModelBuilder()
             .Add(sphere, {0.f, 0.17f, 0.f}, engine::kIdentity, Vec3{0.3f}, d.skin)
             .Add(sphere, {0.f, 0.24f, 0.f}, engine::kIdentity, {0.34f, 0.2f, 0.36f}, d.helmet)
             .Add(box, {0.f, 0.2f, 0.17f}, engine::kIdentity, {0.34f, 0.03f, 0.1f}, d.helmet),
         material);
    // Arm and leg are symmetric in x, so one model serves both sides. Their shapes hang down from
    // the origin, which makes the node a shoulder or hip to swing about.
    auto arm = ModelBuilder()
                   .Add(capsule, {0.f, -0.26f, 0.f}, engine::kIdentity, {0.13f, 0.52f, 0.13f}, d.shirt)
                   .Add(sphere, {0.f, -0.56f, 0.f}, engine::kIdentity, Vec3{0.12f}, d.skin);
    auto leg = ModelBuilder()
                   .Add(capsule, {0.f, -0.4f, 0.f}, engine::kIdentity, {0.17f, 0.8f, 0.17f}, d.trousers)
                   .Add(box, {0.f, -0.84f, 0.05f}, engine::kIdentity, {0.17f, 0.12f, 0.28f}, d.boots);
    // The returned order is body, head, left arm, right arm, left leg, right leg. The pose clips
    // depend on it.
    std::vector<engine::Transform*> joints{body, head};
    for (float side : {-1.f, 1.f}) {
        engine::Transform* a = Node(side < 0 ? "LeftArm" : "RightArm", body, {side * 0.33f, 0.58f, 0.f});
        Draw("Arm", a, arm, material);
        joints.push_back(a);
    }
    for (float side : {-1.f, 1.f}) {
        engine::Transform* l = Node(side < 0 ? "LeftLeg" : "RightLeg", &walker, {side * 0.13f, kHip, 0.f});
        Draw("Leg", l, leg, material);
        joints.push_back(l);
    }
    return joints;
}

}  // namespace content
