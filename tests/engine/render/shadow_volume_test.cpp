// The still shadow map covers only what the view shows that takes shadows: shadows must still fall
// wherever the view goes, also from casters the view does not see.
#include <cmath>
#include <string>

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

}  // namespace
