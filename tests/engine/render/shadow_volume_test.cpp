// The still shadow map covers only what the view shows that takes shadows: shadows must still fall
// wherever the view goes, also from casters the view does not see.
#include <cmath>
#include <string>
#include <vector>

#include "render_fixture.h"

using namespace engine;
using testing_render::RenderTest;

namespace {

GameObject* AddGround(float size) {
    auto* ground = CreateObject("Ground");
    ground->transform().SetLocalScale({size, 1.f, size});
    ground->AddComponent<MeshRenderer>(Mesh::Plane(), Material::Create(Color::White()));
    return ground;
}

float RedAt(Renderer& renderer, Camera& cam, Vec3 world) {
    Vec3 s = cam.WorldToScreenPoint(world);
    return renderer.ReadPixel(int(s.x), int(s.y)).r;
}

// Casters above the ground, towards the light from a spot in view: their shadow falls on that
// spot while the casters themselves are out of sight, some far above the ground the map covers.
TEST_F(RenderTest, CastersOutOfSightTowardsTheLightShadowWhatIsInView) {
    struct Case {
        std::string name;
        Vec3 cameraPos, cameraEuler;
        Vec3 spot;  // on the ground, in view
        float height;
    };
    const Case cases[] = {
        {"straight down, just above the view", {0.f, 8.f, 0.f}, {90.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 9.f},
        {"straight down, far above", {0.f, 8.f, 0.f}, {90.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 40.f},
        {"straight down, near the view's edge", {0.f, 8.f, 0.f}, {90.f, 0.f, 0.f}, {3.f, 0.f, 1.5f}, 12.f},
        {"looking down ahead", {0.f, 10.f, -12.f}, {45.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 15.f},
        {"looking down sideways", {-12.f, 10.f, 0.f}, {45.f, 90.f, 0.f}, {0.f, 0.f, 0.f}, 15.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world_.reset();
        world_ = std::make_unique<World>();
        renderer_ = &world_->AddSubsystem<Renderer>();
        world_->SetRendering(true);
        Camera* cam = AddCamera(c.cameraPos);
        cam->transform().SetEulerAngles(c.cameraEuler);
        Light* sun = AddLight({40.f, 30.f, 0.f});
        AddGround(200.f);
        Vec3 d = sun->direction();
        ASSERT_LT(d.y, -0.1f);
        MeshRenderer* caster = AddBox(c.spot - d * (c.height / -d.y), Color::Red(), Vec3{1.5f});
        world_->RunFrames(1);
        auto inView = [&](Vec3 p) {
            Vec3 s = cam->WorldToScreenPoint(p);
            return s.z > 0.f && s.x >= 0.f && s.x < kWidth && s.y >= 0.f && s.y < kHeight;
        };
        ASSERT_TRUE(inView(c.spot));
        ASSERT_FALSE(inView(caster->transform().position())) << "the caster is meant to be out of sight";
        float shadowed = RedAt(*renderer_, *cam, c.spot);
        caster->gameObject().SetActive(false);
        world_->RunFrames(30);
        float open = RedAt(*renderer_, *cam, c.spot);
        EXPECT_LT(shadowed, open - 0.2f);
    }
}

// The map is kept while the view stays within a margin of it and fitted afresh once it leaves:
// a view that pans along a row of boxes sees every box's shadow on arrival.
TEST_F(RenderTest, ShadowsFallWhereverAPanningViewLooks) {
    Camera* cam = AddCamera();
    Light* sun = AddLight({40.f, 0.f, 0.f});
    AddGround(400.f);
    constexpr float kSpacing = 6.f;
    for (int k = 0; k <= 20; ++k) AddBox({kSpacing * float(k), 1.f, 0.f}, Color::Red(), Vec3{2.f});
    Vec3 d = sun->direction();
    ASSERT_LT(d.y, -0.1f);
    for (float x = 0.f; x <= 100.f; x += 1.5f) {
        SCOPED_TRACE(x);
        // From the side the shadows fall to, so that the boxes do not hide them.
        cam->transform().SetPosition({x, 10.f, 12.f});
        cam->transform().SetEulerAngles({45.f, 180.f, 0.f});
        world_->RunFrames(1);
        float boxX = kSpacing * std::round(x / kSpacing);
        Vec3 shadow = Vec3{boxX, 2.f, 0.f} + d * (2.f / -d.y), open{boxX + kSpacing * 0.5f, 0.f, 0.f};
        for (Vec3 p : {shadow, open}) {
            Vec3 s = cam->WorldToScreenPoint(p);
            ASSERT_TRUE(s.z > 0.f && s.x >= 0.f && s.x < kWidth && s.y >= 0.f && s.y < kHeight);
        }
        EXPECT_LT(RedAt(*renderer_, *cam, shadow), RedAt(*renderer_, *cam, open) - 0.2f);
    }
}

// What the view shows changes a little all the time (a piece lifted or sunk, a part turning): a map
// fitted afresh over the same place must keep the still shadows' edges where they were.
TEST_F(RenderTest, StillShadowEdgesStayPutWhenTheMapIsFittedAfresh) {
    Camera* cam = AddCamera();
    Light* sun = AddLight({40.f, 20.f, 0.f});
    AddGround(400.f);
    AddBox({0.f, 1.f, 0.f}, Color::Red(), Vec3{2.f});
    MeshRenderer* post = AddBox({6.f, 2.f, -3.f}, Color::Red(), Vec3{0.5f, 4.f, 0.5f});
    auto look = [&](float x) {
        cam->transform().SetPosition({x, 10.f, 12.f});
        cam->transform().SetEulerAngles({45.f, 180.f, 0.f});
    };
    // Pixels across the box's shadow, many of them on its edge.
    Vec3 d = sun->direction();
    Vec3 corner = Vec3{1.f, 2.f, 1.f} + d * (2.f / -d.y);
    auto edge = [&] {
        std::vector<float> reds;
        for (int i = -12; i <= 12; ++i)
            for (int j = -12; j <= 12; ++j)
                reds.push_back(
                    RedAt(*renderer_, *cam, corner + Vec3{0.013f * float(i), 0.f, 0.011f * float(j)}));
        return reds;
    };
    look(0.f);
    world_->RunFrames(30);
    std::vector<float> before = edge();
    // Sinking into the ground, the post reaches further along the view below it.
    for (float sink : {0.1f, 0.3f, 0.6f}) {
        SCOPED_TRACE(sink);
        post->transform().SetPosition({6.f, 2.f - sink, -3.f});
        // Away and back, so that the map is fitted afresh here with the post standing higher.
        look(40.f);
        world_->RunFrames(30);
        look(0.f);
        world_->RunFrames(30);
        std::vector<float> after = edge();
        int moved = 0;
        for (size_t i = 0; i < before.size(); ++i) moved += std::fabs(after[i] - before[i]) > 0.02f ? 1 : 0;
        EXPECT_EQ(moved, 0) << "of " << before.size() << " pixels around the shadow's corner";
    }
}

}  // namespace
