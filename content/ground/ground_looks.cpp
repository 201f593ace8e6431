/*
 * Assembles yard pieces and props out of scaled boxes, cylinders, cones and spheres.
 * MakeGroundMaterials comes first, because both ways of building take its result: BuildProp
 * creates a prop at once, while RegisterGroundTemplates stores build functions under
 * scene-prefixed names and returns those names for later lookup. Both end in Build, which picks
 * the shapes for a kind name. Edge pieces and decorations put their shapes under a Body child,
 * leaving the root free for the collider.
 */
#include "content/ground/ground_looks.h"

#include <optional>

#include "content/base/looks.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/PhysicsLayers.h"

namespace content {

using engine::GameObject;
using engine::Mesh;
using engine::Transform;
using engine::Vec3;
using Mat = std::shared_ptr<engine::Material>;

namespace {

// Positions are centres, not feet: a box 0.6 high that stands on the ground needs y = 0.3. The
// same holds for the shapes built on top of this helper.
GameObject* Part(Transform* parent, const std::shared_ptr<Mesh>& mesh, const Mat& m, Vec3 position,
                 Vec3 scale, Vec3 euler = Vec3{0.f}, bool shadows = true) {
    GameObject* obj = MeshObject("Part", parent, mesh, m, position, scale, euler);
    obj->GetComponent<engine::MeshRenderer>()->castShadows = shadows;
    return obj;
}

GameObject* Box(Transform* parent, const Mat& m, Vec3 position, Vec3 size, Vec3 euler = Vec3{0.f}) {
    return Part(parent, Mesh::Box(), m, position, size, euler);
}

// A template root at the tile's centre with its animated body at `bodyAt`.
GameObject* Root(const std::string& name, Vec3 bodyAt, Transform** body) {
    // Shapes go under Body and not under the root, so whatever scales Body leaves the root's own
    // components alone.
    GameObject* root = engine::CreateObject(name);
    GameObject* b = engine::CreateObject("Body", &root->transform());
    b->transform().SetLocalPosition(bodyAt);
    *body = &b->transform();
    return root;
}

// Collider sizes for the edge pieces. The wall values must follow the outer size of the boxes in
// Wall, and a change there needs the same change here.
constexpr float kWallHeight = 0.7f;
constexpr float kWallDepth = 0.56f;
constexpr float kFenceDepth = 0.3f;

// The lower block fills y 0 to 0.6 and the cap 0.6 to 0.7, which gives kWallHeight. The cap's
// depth of 0.56, wider than the block's 0.5, gives kWallDepth.
void Wall(Transform* body, const GroundMaterials& m, float length) {
    Box(body, m.border, {0.f, 0.3f, 0.f}, {length, 0.6f, 0.5f});
    Box(body, m.borderTop, {0.f, 0.65f, 0.f}, {length, 0.1f, 0.56f});
}

// `half` is half the fence's length, so the outer posts stand centred on its ends and one more in
// the middle. Raising a post by half its height puts its foot at y = 0.
void Posts(Transform* body, const GroundMaterials& m, float half, float height) {
    for (float x : {-half, 0.f, half})
        Box(body, m.fencePost, {x, height * 0.5f, 0.f}, {0.14f, height, 0.14f});
}

void FenceRails(Transform* body, const GroundMaterials& m, float half) {
    Posts(body, m, half, 1.3f);
    for (float y : {0.5f, 1.1f}) Box(body, m.fenceRail, {0.f, y, 0.f}, {half * 2.f, 0.09f, 0.07f});
}

// The sheet spans y 0.155 to 1.405 and ends just under the top rail, which starts at 1.41. It goes
// through Part and not Box because Box cannot switch shadows off.
void FencePanel(Transform* body, const GroundMaterials& m, float half) {
    Posts(body, m, half, 1.5f);
    Box(body, m.fenceRail, {0.f, 1.45f, 0.f}, {half * 2.f, 0.08f, 0.08f});
    Part(body, Mesh::Box(), m.fencePanel, {0.f, 0.78f, 0.f}, {half * 2.f, 1.25f, 0.03f}, Vec3{0.f}, false);
}

void FenceStripes(Transform* body, const GroundMaterials& m, float half) {
    for (float x : {-half * 0.75f, half * 0.75f})
        Box(body, m.fencePost, {x, 0.35f, 0.f}, {0.12f, 0.7f, 0.3f});
    int boards = 4;
    // Four boards share the full length. With half = 2 each is 1 m wide, centred at -1.5, -0.5,
    // 0.5 and 1.5. Their top edge is 0.8 + 0.175 = 0.975, which the collider rounds up to 0.98.
    float w = half * 2.f / float(boards);
    for (int i = 0; i < boards; ++i)
        Box(body, i % 2 ? m.stripeB : m.stripeA, {-half + w * (float(i) + 0.5f), 0.8f, 0.f},
            {w, 0.35f, 0.12f});
}

// `s` scales sizes and heights together, so the layers keep overlapping, but not `at`. At s = 1
// the trunk ends at 0.8, inside the lowest cone that starts at 0.65, and the tip reaches 3.1; at
// 1.4 the tree is 4.34 high.
void Pine(Transform* parent, const GroundMaterials& m, Vec3 at, float s) {
    Part(parent, Mesh::Cylinder(), m.wood, at + Vec3{0.f, 0.4f * s, 0.f}, Vec3{0.22f, 0.8f, 0.22f} * s);
    Part(parent, Mesh::Cone(), m.foliage, at + Vec3{0.f, 1.5f * s, 0.f}, Vec3{1.5f, 1.7f, 1.5f} * s);
    Part(parent, Mesh::Cone(), m.foliage, at + Vec3{0.f, 2.3f * s, 0.f}, Vec3{1.1f, 1.3f, 1.1f} * s);
    Part(parent, Mesh::Cone(), m.accent, at + Vec3{0.f, 2.85f * s, 0.f}, Vec3{0.5f, 0.5f, 0.5f} * s);
}

// The centre lies at 0.35 of the height, not half, so about 15 percent of the rock sinks into the
// ground; the small roll makes it look less regular.
void Rock(Transform* parent, const GroundMaterials& m, Vec3 at, Vec3 size, float yaw) {
    Part(parent, Mesh::Sphere(), m.stone, at + Vec3{0.f, size.y * 0.35f, 0.f}, size, {0.f, yaw, 12.f});
}

void TyreStack(Transform* parent, const GroundMaterials& m, Vec3 at, int count) {
    // Tyres are 0.28 thick at a pitch of 0.3, so a gap of 0.02 keeps them apart: three stand
    // centred at 0.16, 0.46 and 0.76.
    for (int i = 0; i < count; ++i)
        Part(parent, Mesh::Cylinder(), m.dark, at + Vec3{0.f, 0.16f + 0.3f * float(i), 0.f},
             {0.9f, 0.28f, 0.9f});
}

void Cone(Transform* parent, const GroundMaterials& m, Vec3 at) {
    Part(parent, Mesh::Box(), m.signal, at + Vec3{0.f, 0.03f, 0.f}, {0.5f, 0.06f, 0.5f}, Vec3{0.f}, false);
    Part(parent, Mesh::Cone(), m.signal, at + Vec3{0.f, 0.35f, 0.f}, {0.38f, 0.62f, 0.38f});
    Part(parent, Mesh::Cylinder(), m.light, at + Vec3{0.f, 0.38f, 0.f}, {0.26f, 0.08f, 0.26f}, Vec3{0.f},
         false);
}

void Pallets(Transform* parent, const GroundMaterials& m, Vec3 at, int count) {
    // A pitch of 0.17 against a thickness of 0.14 leaves 0.03 between pallets.
    for (int i = 0; i < count; ++i)
        Box(parent, m.wood, at + Vec3{0.f, 0.08f + 0.17f * float(i), 0.f}, {1.2f, 0.14f, 1.f});
}

// The names here must cover the three kind lists that the ground data is checked against. A name
// without a branch builds nothing and raises no error, so a kind added to a list alone would yield
// an empty object.
void Build(const std::string& kind, Transform* t, const GroundMaterials& m) {
    if (kind == "pines") {
        Pine(t, m, {-1.f, 0.f, -0.8f}, 1.f);
        Pine(t, m, {1.1f, 0.f, 0.3f}, 0.8f);
        Pine(t, m, {-0.3f, 0.f, 1.2f}, 0.65f);
    } else if (kind == "pine") {
        Pine(t, m, Vec3{0.f}, 1.4f);
    } else if (kind == "rocks") {
        Rock(t, m, {-0.8f, 0.f, -0.5f}, {1.6f, 1.f, 1.2f}, 20.f);
        Rock(t, m, {0.9f, 0.f, 0.4f}, {1.f, 0.7f, 0.9f}, 70.f);
        Rock(t, m, {-0.2f, 0.f, 1.1f}, {0.6f, 0.45f, 0.6f}, 0.f);
    } else if (kind == "bushes") {
        for (Vec3 p :
             {Vec3{-1.f, 0.f, -0.7f}, Vec3{0.6f, 0.f, -0.9f}, Vec3{1.f, 0.f, 0.8f}, Vec3{-0.5f, 0.f, 1.f}})
            Part(t, Mesh::Sphere(), m.foliage, p + Vec3{0.f, 0.35f, 0.f}, {1.f, 0.8f, 1.f});
    } else if (kind == "containers") {
        Box(t, m.accent, {0.f, 0.65f, -0.6f}, {3.f, 1.3f, 1.2f});
        Box(t, m.stone, {0.2f, 0.65f, 0.75f}, {3.f, 1.3f, 1.2f});
        // The lower two containers are 1.3 high, so a centre at 1.3 + 0.65 = 1.95 rests this one
        // on both.
        Box(t, m.signal, {0.1f, 1.95f, 0.1f}, {3.f, 1.3f, 1.2f}, {0.f, 8.f, 0.f});
    } else if (kind == "tyres") {
        TyreStack(t, m, {-0.7f, 0.f, -0.5f}, 3);
        TyreStack(t, m, {0.6f, 0.f, 0.4f}, 2);
        TyreStack(t, m, {-0.4f, 0.f, 0.9f}, 1);
    } else if (kind == "wrecks") {
        Box(t, m.accent, {0.f, 0.45f, 0.f}, {2.4f, 0.7f, 1.2f}, {0.f, 0.f, 6.f});
        Box(t, m.stone, {-0.2f, 1.f, 0.f}, {1.2f, 0.5f, 1.05f}, {0.f, 0.f, 6.f});
        TyreStack(t, m, {1.2f, 0.f, 1.2f}, 1);
    } else if (kind == "cones") {
        for (Vec3 p :
             {Vec3{-1.2f, 0.f, -1.f}, Vec3{0.f, 0.f, -1.2f}, Vec3{1.2f, 0.f, -1.f}, Vec3{0.5f, 0.f, 0.9f}})
            Cone(t, m, p);
    } else if (kind == "pallets") {
        Pallets(t, m, {-0.6f, 0.f, -0.4f}, 3);
        Pallets(t, m, {0.8f, 0.f, 0.7f}, 1);
    } else if (kind == "sand") {
        Part(t, Mesh::Cone(), m.wood, {0.f, 0.5f, 0.f}, {2.6f, 1.f, 2.2f});
        Cone(t, m, {1.4f, 0.f, -1.2f});
    } else if (kind == "barrier") {
        for (float x : {-0.9f, 0.9f}) Box(t, m.fencePost, {x, 0.4f, 0.f}, {0.1f, 0.8f, 0.6f});
        // Four boards of 0.45 make 1.8, exactly the distance between the posts at -0.9 and 0.9.
        for (int i = 0; i < 4; ++i)
            Box(t, i % 2 ? m.stripeB : m.stripeA, {-0.9f + 0.45f * (float(i) + 0.5f), 0.7f, 0.f},
                {0.45f, 0.25f, 0.08f});
    } else if (kind == "lamp") {
        Part(t, Mesh::Cylinder(), m.dark, {0.f, 2.2f, 0.f}, {0.16f, 4.4f, 0.16f});
        Box(t, m.dark, {0.f, 4.35f, 0.4f}, {0.12f, 0.12f, 0.9f});
        Part(t, Mesh::Box(), m.light, {0.f, 4.25f, 0.8f}, {0.35f, 0.12f, 0.5f}, Vec3{0.f}, false);
    } else if (kind == "bollard") {
        Part(t, Mesh::Cylinder(), m.dark, {0.f, 0.35f, 0.f}, {0.45f, 0.7f, 0.45f});
        Part(t, Mesh::Sphere(), m.dark, {0.f, 0.72f, 0.f}, {0.55f, 0.25f, 0.55f});
    }
}

}  // namespace

// The returned struct shares ownership of the materials; the templates take copies of it, so they
// use these same materials and keep them alive.
GroundMaterials MakeGroundMaterials(const std::string& scene, const GroundLooks& l) {
    GroundMaterials m;
    auto make = [&](engine::Color c, const char* what) { return ColorMaterial(c, scene + " " + what); };
    m.border = make(l.border, "border");
    m.borderTop = make(l.borderTop, "border top");
    m.column = make(l.column, "column");
    m.fencePost = make(l.fencePost, "fence post");
    m.fenceRail = make(l.fenceRail, "fence rail");
    m.fencePanel = make(l.fencePanel, "fence panel");
    m.stripeA = make(l.stripeA, "stripe");
    m.stripeB = make(l.stripeB, "stripe light");
    m.marker = make(l.marker, "unlock marker");
    // Unlit, so the marker keeps its authored colour whatever the scene's lighting.
    m.marker->SetLit(false);
    m.foliage = make(l.foliage, "foliage");
    m.wood = make(l.wood, "wood");
    m.stone = make(l.stone, "stone");
    m.signal = make(l.signal, "signal");
    m.accent = make(l.accent, "accent");
    // The dark and light colours are fixed here and not read from the location's looks.
    m.dark = make(engine::Color::Hex(0x2b2e33), "dark");
    m.light = make(engine::Color::Hex(0xfff2c4), "light");
    m.light->SetLit(false);
    return m;
}

// Gives the shapes a parent object of their own, named after the kind, so the caller can move or
// copy the prop as one. Unlike an edge piece it gets no collider.
GameObject* BuildProp(const std::string& kind, Transform* parent, const GroundMaterials& m) {
    GameObject* obj = engine::CreateObject(kind, parent);
    Build(kind, &obj->transform(), m);
    return obj;
}

GroundTemplateNames RegisterGroundTemplates(const std::string& scene, const GroundData& data,
                                            const GroundMaterials& m) {
    // Edge pieces take their lengths and offsets from the tile size, so the templates fit just the
    // grid they were registered for.
    const float half = data.tileSize * 0.5f;
    GroundTemplateNames names;
    // `solid` is the box of an edge piece that the crane's body meets, around the body's place; it
    // sits on the unanimated root so growing and shrinking never resize it.
    auto add = [&](const std::string& what, Vec3 bodyAt, std::function<void(Transform*)> build,
                   std::optional<Vec3> solid = std::nullopt) {
        std::string name = scene + "_" + what;
        // The build function outlives this call, so it captures by value; a reference to `m`,
        // `half` or `what` would dangle by the time a template is made.
        engine::Template::Register(name, [name, bodyAt, build, solid] {
            Transform* body = nullptr;
            GameObject* root = Root(name, bodyAt, &body);
            build(body);
            if (solid) {
                root->SetLayer(game::layers::Default);
                // The box is lifted by half its height so that it stands on the ground like the
                // shapes. For 4 m tiles the big border's box is centred at (0, 0.35, -2).
                root->AddComponent<engine::BoxCollider>(*solid, bodyAt + Vec3{0.f, solid->y * 0.5f, 0.f});
            }
            return root;
        });
        return name;
    };
    const Vec3 back{0.f, 0.f, -half};
    names.bigBorder = add(
        "BigBorder", back, [m, half](Transform* b) { Wall(b, m, half * 2.f); },
        Vec3{half * 2.f, kWallHeight, kWallDepth});
    // Half a tile long but still centred on the back edge: with 4 m tiles it runs from x = -1 to
    // 1, leaving 1 m free at either end.
    names.smallBorder = add(
        "SmallBorder", back, [m, half](Transform* b) { Wall(b, m, half); },
        Vec3{half, kWallHeight, kWallDepth});
    // The cap tops out at 1.27 + 0.07 = 1.34 and is 0.95 wide, which is where the collider's size
    // comes from.
    names.column = add(
        "BorderColumn", {half, 0.f, half},
        [m](Transform* b) {
            Box(b, m.column, {0.f, 0.6f, 0.f}, {0.8f, 1.2f, 0.8f});
            Box(b, m.borderTop, {0.f, 1.27f, 0.f}, {0.95f, 0.14f, 0.95f});
        },
        Vec3{0.95f, 1.34f, 0.95f});
    // Fences are thin to look at; their boxes are a little deeper so the crane meets them squarely.
    names.fences = {
        add(
            "FenceRails", back, [m, half](Transform* b) { FenceRails(b, m, half); },
            Vec3{half * 2.f, 1.3f, kFenceDepth}),
        add(
            "FencePanel", back, [m, half](Transform* b) { FencePanel(b, m, half); },
            Vec3{half * 2.f, 1.5f, kFenceDepth}),
        add(
            "FenceStripes", back, [m, half](Transform* b) { FenceStripes(b, m, half); },
            Vec3{half * 2.f, 0.98f, kFenceDepth}),
    };
    // No `solid` is passed, so decorations have neither a collider nor a layer set here. The
    // scenery and construction kinds share no name, so the two lists cannot claim the same
    // template.
    auto decor = [&](const std::string& kind) {
        return add("Decor_" + kind, Vec3{0.f}, [m, kind](Transform* b) { Build(kind, b, m); });
    };
    for (const std::string& kind : data.looks.scenery) names.scenery.push_back(decor(kind));
    for (const std::string& kind : data.looks.construction) names.construction.push_back(decor(kind));
    return names;
}

}  // namespace content
