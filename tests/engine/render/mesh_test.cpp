/*
 * Checks mesh geometry and what is derived from it: winding and size of the built-in shapes,
 * models assembled from parts, texture coordinates rewritten on a renderer's own mesh, and
 * triangles grouped by the way they face. One helper counts wrongly wound triangles for both the
 * built-in shapes and the assembled model, which is first cut back into its parts. The built-in
 * meshes are shared, so the test that rewrites coordinates goes through a renderer's own copy.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/face_groups.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_builder.h"

using namespace engine;

namespace {

// Culling relies on every triangle facing outwards (clockwise seen from outside).
int InwardTriangles(const Mesh& m, Vec3 centre) {
    // The cross product of two edges gives the normal, which must point away from the given
    // centre. That is a fair test only for a convex shape with the centre inside or behind its
    // surface, so a model of several parts has to be checked part by part.
    int bad = 0;
    const auto& v = m.vertices();
    const auto& idx = m.indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        Vec3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        Vec3 n = glm::cross(b - a, c - a);
        // A triangle collapsed to a line or a point has no direction to judge, so it is passed
        // over.
        if (glm::length(n) < 1e-9f) continue;
        // Zero means the centre lies in the triangle's own plane and counts as bad, which is why
        // the flat plane is checked from a point below it.
        if (glm::dot(n, (a + b + c) / 3.f - centre) <= 0.f) ++bad;
    }
    return bad;
}

TEST(Mesh, BuiltInShapesAreClosedOutwardAndOfTheirSize) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        Vec3 size;
    };
    const Case cases[] = {
        {"box", Mesh::Box(), {1, 1, 1}},       {"cylinder", Mesh::Cylinder(), {1, 1, 1}},
        {"sphere", Mesh::Sphere(), {1, 1, 1}}, {"capsule", Mesh::Capsule(), {1, 2, 1}},
        {"cone", Mesh::Cone(), {1, 1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InwardTriangles(*c.mesh, Vec3{0.f}), 0) << c.name;
        Vec3 size = c.mesh->bounds().Size();
        EXPECT_NEAR(size.x, c.size.x, 1e-3f) << c.name;
        EXPECT_NEAR(size.y, c.size.y, 1e-3f) << c.name;
        EXPECT_NEAR(size.z, c.size.z, 1e-3f) << c.name;
        EXPECT_EQ(c.mesh->indices().size() % 3, 0u) << c.name;
    }
    EXPECT_EQ(InwardTriangles(*Mesh::Plane(), Vec3{0.f, -1.f, 0.f}), 0) << "the plane faces up";
    // Comparing shared pointers compares addresses, so two separate boxes with equal contents
    // would not pass.
    EXPECT_EQ(Mesh::Box(), Mesh::Box()) << "built-ins are shared, so they draw together";
}

TEST(Mesh, ModelBuilderPlacesAndColoursPartsAndKeepsThemOutward) {
    auto model = ModelBuilder()
                     .Add(*Mesh::Box(), {0.f, 0.5f, 0.f}, kIdentity, {2.f, 1.f, 2.f}, Color::Red())
                     .Add(*Mesh::Cylinder(), {0.f, 2.f, 0.f}, Euler(90.f, 0.f, 0.f), {0.2f, 1.f, 0.2f})
                     .Add(*Mesh::Box(), {3.f, 0.5f, 0.f}, kIdentity, {-1.f, 1.f, 1.f})  // mirrored
                     .Build("Crate");
    size_t boxVerts = Mesh::Box()->vertices().size();
    // The slices below are cut by these counts, so a wrong total has to end the test here.
    ASSERT_EQ(model->vertices().size(), 2 * boxVerts + Mesh::Cylinder()->vertices().size());
    EXPECT_EQ(model->vertices()[0].color, Color::Red().ToVec4());
    // The first box spans x from -1 to 1 and the mirrored one from 2.5 to 3.5. The cylinder's
    // radius is 0.5 * 0.2 = 0.1, which puts its top at 2.1.
    Bounds b = model->bounds();
    EXPECT_NEAR(b.Min().x, -1.f, 1e-4f);
    EXPECT_NEAR(b.Max().x, 3.5f, 1e-4f);
    EXPECT_NEAR(b.Max().y, 2.1f, 1e-4f);  // the thin cylinder lies along z at height 2
    // Each part's triangles face away from that part's own centre.
    Mesh first(std::vector<Vertex>(model->vertices().begin(), model->vertices().begin() + long(boxVerts)),
               std::vector<uint32_t>(model->indices().begin(), model->indices().begin() + 36));
    // A box has 12 triangles, hence 36 indices. The first part's indices already count from 0 and
    // fit the cut-out vertices as they are.
    EXPECT_EQ(InwardTriangles(first, {0.f, 0.5f, 0.f}), 0);
    const auto& idx = model->indices();
    std::vector<uint32_t> mirrored(idx.end() - 36, idx.end());
    // Indices count from the model's first vertex, so the vertices of the two parts before this
    // one are subtracted to make them fit the slice.
    for (auto& i : mirrored) i -= uint32_t(model->vertices().size() - boxVerts);
    Mesh last(std::vector<Vertex>(model->vertices().end() - long(boxVerts), model->vertices().end()),
              mirrored);
    // A negative scale on one axis reverses the winding, so this holds only if the builder turns
    // the triangles back.
    EXPECT_EQ(InwardTriangles(last, {3.f, 0.5f, 0.f}), 0);
}

TEST(Mesh, TextureCoordinatesCanBeRewrittenPerRenderer) {
    World world;
    auto* a = CreateObject("A")->AddComponent<MeshRenderer>(Mesh::Box());
    auto* b = CreateObject("B")->AddComponent<MeshRenderer>(Mesh::Box());
    Mesh& own = a->mesh();
    // Read after mesh() has handed out the own copy, so the rise checked below comes from the
    // rewrite alone.
    uint64_t rev = own.revision();
    own.SetAllUv({0.3f, 0.7f});
    EXPECT_NE(a->sharedMesh(), b->sharedMesh()) << "the rewrite went to a's own copy";
    for (Vec2 uv : a->sharedMesh()->uv()) EXPECT_EQ(uv, Vec2(0.3f, 0.7f));
    EXPECT_EQ(b->sharedMesh()->uv(), Mesh::Box()->uv());
    EXPECT_GT(own.revision(), rev) << "the renderer re-uploads a rewritten mesh";
    EXPECT_FALSE(a->mesh().SetUv({Vec2{0.f}})) << "a list of the wrong length is refused";
    // A clone gets its own copy of an own mesh.
    GameObject* copy = Clone(a->gameObject(), nullptr);
    auto* c = copy->GetComponent<MeshRenderer>();
    EXPECT_NE(c->sharedMesh(), a->sharedMesh());
    c->mesh().SetAllUv({0.1f, 0.1f});
    EXPECT_EQ(a->sharedMesh()->uv()[0], Vec2(0.3f, 0.7f));
}

TEST(FaceGroups, BoxFacesCullExactlyAndRoundShapesAlwaysDraw) {
    MeshFaceGroups box = BuildFaceGroups(*Mesh::Box());
    ASSERT_EQ(box.groups.size(), 6u);
    EXPECT_EQ(box.indices.size(), Mesh::Box()->indices().size());
    // From outside in front of the +x face, only that face of the box is visible.
    int seen = 0;
    for (const FaceGroup& g : box.groups) {
        EXPECT_FALSE(g.always);
        if (FacesPoint(g, {5.f, 0.f, 0.f})) {
            ++seen;
            EXPECT_EQ(g.normal, Vec3(1.f, 0.f, 0.f));
        }
    }
    EXPECT_EQ(seen, 1);
    seen = 0;
    // From this point the +x, +y and -z faces are visible, and each true result adds 1.
    for (const FaceGroup& g : box.groups) seen += FacesPoint(g, {5.f, 5.f, -5.f});
    EXPECT_EQ(seen, 3);
    MeshFaceGroups sphere = BuildFaceGroups(*Mesh::Sphere());
    ASSERT_FALSE(sphere.groups.empty());
    EXPECT_TRUE(sphere.groups.back().always);
    size_t total = 0;
    for (const FaceGroup& g : sphere.groups) total += g.count;
    EXPECT_EQ(total, Mesh::Sphere()->indices().size()) << "no triangle is lost";
}

// Flat shapes are lit per vertex with one value per face: a round shape taken for flat would show
// its facets.
TEST(FaceGroups, OnlyShapesWithOneNormalPerFaceCountAsFlat) {
    const struct {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        bool flat;
    } cases[] = {{"box", Mesh::Box(), true},
                 {"plane", Mesh::Plane(), true},
                 {"sphere", Mesh::Sphere(), false},
                 {"cylinder", Mesh::Cylinder(), false},
                 {"capsule", Mesh::Capsule(), false},
                 {"cone", Mesh::Cone(), false},
                 {"empty", std::make_shared<Mesh>(), false}};
    for (const auto& c : cases) EXPECT_EQ(BuildFaceGroups(*c.mesh).flatNormals, c.flat) << c.name;
}

}  // namespace
