// The follow camera widens its view on portrait screens so the yard's width stays in sight.
#include <gtest/gtest.h>

#include "content/boot.h"
#include "content/flow/flow_data.h"
#include "content/ground/ground_data.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_rect.h"
#include "game/common/GameCamera.h"
#include "game/common/Resource.h"
#include "game/game_fixture.h"

namespace {

// Checks the follow camera's framing at several screen shapes, twice against the built main scene
// and once on a bare rig. The scene tests load content, build the scene, let it run, then resize
// the screen and step frames before measuring, since the camera is read only after it has had a
// frame to react. Layers are reset before the base teardown.
class CameraFitTest : public gametest::GameTest {
protected:
    void TearDown() override {
        engine::Layers::Reset();
        GameTest::TearDown();
    }
};

TEST_F(CameraFitTest, TheFirstDaysYardFitsAcrossInPortraitAndLandscape) {
    content::Load({FERROUS_CONTENT_DIR, ""});
    content::BuildMainScene();
    Frames(60);
    game::GameCamera* rig = game::GameCamera::Instance.Get();
    ASSERT_TRUE(rig && rig->_camera);
    const float authored = content::Flow().tuning.fieldOfView;
    float widest = 0.f;
    // The first day's ground across the row of tiles the spawn point stands on.
    for (auto& [key, yard] : content::Ground()) {
        // Both bounds start at 0, so the span always includes x = 0, and a yard with no matching
        // tile counts as one tile wide.
        float lo = 0.f, hi = 0.f;
        for (auto& t : yard.tiles)
            if (t.day == 0 && std::fabs(t.z) <= yard.tileSize * 0.5f)
                lo = std::min(lo, t.x), hi = std::max(hi, t.x);
        // Tile positions are centres, so half a tile is added at each end: centres at -4 and 4
        // with size 4 give 8 + 4 = 12.
        widest = std::max(widest, hi - lo + yard.tileSize);
    }

    struct Case {
        int width, height;
        bool widened;
    };
    for (Case c : {Case{1280, 720, false}, Case{720, 1280, true}, Case{1080, 2400, true}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::SetSize(c.width, c.height);
        Frames(1);
        float fov = rig->_camera->fieldOfView;
        if (c.widened)
            EXPECT_GT(fov, authored);
        else
            EXPECT_EQ(fov, authored);
        // The crane at the spawn point: both sides of the yard beside it are on screen.
        for (float side : {-0.5f, 0.5f}) {
            // Viewport x runs from 0 at the left edge to 1 at the right.
            engine::Vec3 v = rig->_camera->WorldToViewportPoint({side * widest, 0.f, 0.f});
            EXPECT_GT(v.x, 0.f) << side;
            EXPECT_LT(v.x, 1.f) << side;
        }
    }
}

TEST_F(CameraFitTest, CoinsFlyToWhereTheMoneyCounterShowsOnEveryScreen) {
    content::Load({FERROUS_CONTENT_DIR, ""});
    content::BuildMainScene();
    Frames(60);
    game::Resource* resource = game::Resource::Instance.Get();
    engine::Camera* drawn = game::GameCamera::Instance->_camera.Get();
    ASSERT_TRUE(resource && resource->CoinUITransform() && drawn);
    auto* money = engine::World::Current().Find("Money");
    ASSERT_TRUE(money);
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine::Screen::SetSize(w, h);
        Frames(2);
        // The coin target is a world position, so it is projected to pixels before being compared
        // with the label's centre.
        engine::Vec3 p = drawn->WorldToScreenPoint(resource->CoinUITransform()->position());
        engine::Vec2 label = money->GetComponent<engine::UIRect>()->screenRect().center();
        EXPECT_NEAR(p.x, label.x, 1.f);
        EXPECT_NEAR(p.y, label.y, 1.f);
        // A point behind the camera can project to the same x and y, so depth is checked too.
        EXPECT_GT(p.z, 0.f);
    }
}

TEST_F(CameraFitTest, WithoutAMinimumTheAuthoredFieldOfViewStays) {
    engine::BuildScope scope;
    auto* rig = engine::CreateObject("Rig")->AddComponent<game::GameCamera>();
    rig->_fieldOfView = 50.f;
    EXPECT_EQ(rig->FieldOfViewFor(0.5f), 50.f);
    rig->_minHorizontalFieldOfView = 90.f;
    // At aspect 1 the vertical and horizontal angles are equal, so a 90 degree minimum gives 90.
    EXPECT_NEAR(rig->FieldOfViewFor(1.f), 90.f, 1e-3f);
    // Here 90 degrees across needs only 2 * atan(tan(45) / 4), about 28 degrees vertically, so the
    // larger 50 is kept.
    EXPECT_EQ(rig->FieldOfViewFor(4.f), 50.f) << "a wide screen already sees enough";
}

}  // namespace
