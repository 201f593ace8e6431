// The outline's rim on screen, and the shell it is drawn from.
#include "engine/render/outline.h"

#include "render_fixture.h"

using namespace engine;
using testing_render::RenderTest;

namespace {

bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 0.05f && std::fabs(a.g - b.g) < 0.05f && std::fabs(a.b - b.b) < 0.05f;
}

class OutlineTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        camera = AddCamera();
        box = AddBox({0.f, 0.f, 5.f}, Color::Green());
        box->material().SetLit(false);
        outline = box->gameObject().AddComponent<Outline>();
        outline->SetOutlineColor(Color::Red());
        outline->SetOutlineWidth(0.1f);
    }
    // The pixel under a point of the box's front face plane (z = 4.5).
    Color At(float x, float y) {
        Vec3 s = camera->WorldToScreenPoint({x, y, 4.5f});
        return Frame(int(s.x), int(s.y));
    }
    Camera* camera = nullptr;
    MeshRenderer* box = nullptr;
    Outline* outline = nullptr;
};

// Inside the silhouette the mesh, just outside it the rim, further out the background; on every
// side of the box, from its face edges to its corners.
TEST_F(OutlineTest, RimLiesJustOutsideTheSilhouette) {
    struct Probe {
        float x, y;
        Color expected;
    };
    const Probe probes[] = {
        {0.f, 0.f, Color::Green()},     {0.45f, 0.f, Color::Green()}, {0.54f, 0.f, Color::Red()},
        {-0.54f, 0.f, Color::Red()},    {0.f, 0.54f, Color::Red()},   {0.f, -0.54f, Color::Red()},
        {0.53f, 0.53f, Color::Red()},   {0.8f, 0.f, Color::Black()},  {0.f, -0.8f, Color::Black()},
        {0.75f, 0.75f, Color::Black()},
    };
    for (const Probe& p : probes) {
        Color c = At(p.x, p.y);
        EXPECT_TRUE(Near(c, p.expected))
            << "at " << p.x << "," << p.y << ": " << c.r << " " << c.g << " " << c.b;
    }
}

// The rim follows its renderer: hidden with it, recoloured at once, gone when the outline is off.
TEST_F(OutlineTest, RimFollowsTheRendererAndItsOwnSettings) {
    ASSERT_TRUE(Near(At(0.54f, 0.f), Color::Red()));
    box->SetEnabled(false);
    EXPECT_TRUE(Near(At(0.54f, 0.f), Color::Black()));
    box->SetEnabled(true);
    outline->SetOutlineColor(Color::Blue());
    EXPECT_TRUE(Near(At(0.54f, 0.f), Color::Blue()));
    outline->SetOutlineWidth(0.3f);
    EXPECT_TRUE(Near(At(0.7f, 0.f), Color::Blue())) << "a wider rim reaches further";
    outline->SetEnabled(false);
    EXPECT_TRUE(Near(At(0.54f, 0.f), Color::Black()));
}

// A flat-shaded box has its corners split per face; the shell must still be closed and clear every
// face by the width, so no face of the mesh pokes through it.
TEST(OutlineHull, CornersMoveTogetherAndClearEveryFace) {
    const float w = 0.1f;
    auto hull = BuildOutlineHull(*Mesh::Box(), w);
    ASSERT_EQ(hull->vertexCount(), Mesh::Box()->vertexCount());
    for (int i = 0; i < hull->vertexCount(); ++i) {
        Vec3 from = Mesh::Box()->vertices()[size_t(i)].position, to = hull->vertices()[size_t(i)].position;
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(to[axis], from[axis] + std::copysign(w, from[axis]), 1e-5f) << "vertex " << i;
    }
    EXPECT_EQ(hull->indices().size(), Mesh::Box()->indices().size());
}

}  // namespace
