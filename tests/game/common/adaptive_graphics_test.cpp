// Frame-rate driven graphics profiles and the frame readout.
#include <gtest/gtest.h>

#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "game/common/AdaptiveGraphics.h"
#include "game/common/FPS.h"
#include "game/game_fixture.h"

namespace {

using Profile = game::AdaptiveGraphics::GraphicsProfile;

// Render settings are global, so they go back to their defaults before and after each test;
// otherwise a profile applied in one test would look like the starting state of the next.
class AdaptiveGraphicsTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::RenderSettings::Reset();
    }
    void TearDown() override {
        engine::RenderSettings::Reset();
        GameTest::TearDown();
    }
    // Hands the profiles over in the order given and leaves sorting to the component. The
    // arguments of a profile are its upper frame-rate bound, shadows, shadow distance and, where
    // given, render scale.
    game::AdaptiveGraphics* Make(std::vector<Profile> profiles) {
        engine::BuildScope scope;
        auto* g = engine::CreateObject("AdaptiveGraphics")->AddComponent<game::AdaptiveGraphics>();
        g->graphicsProfiles = std::move(profiles);
        return g;
    }
    engine::RenderSettings& Render() { return engine::RenderSettings::Current(); }
};

// At 30 fps the bound of 25 is too low and 40 is the first that fits, giving distance 25; 20 fps
// fits under 25, and 60 fps falls through to 1000.
TEST_F(AdaptiveGraphicsTest, TheFirstProfileWhoseBoundTheRateFitsApplies) {
    struct Case {
        float fps;
        bool shadows;
        float distance;
    };
    // Configured out of order; used in ascending order of their bounds.
    for (Case c : {Case{30.f, true, 25.f}, Case{20.f, false, 0.f}, Case{60.f, true, 80.f}}) {
        SCOPED_TRACE(c.fps);
        engine::RenderSettings::Reset();
        auto* g = Make({Profile(1000.f, true, 80.f), Profile(25.f, false, 0.f), Profile(40.f, true, 25.f)});
        // One and a half seconds of frames, 45 at 30 fps, hold one full measuring period and not a
        // second. The very first measurement must therefore apply a profile without waiting for
        // confirmation.
        Frames(int(c.fps * 1.5f), 1.f / c.fps);
        EXPECT_NEAR(g->averageFramerate, c.fps, 1.f);
        EXPECT_EQ(Render().shadows, c.shadows);
        EXPECT_EQ(Render().shadowDistance, c.distance);
        engine::Destroy(&g->gameObject());
        Frames(1);
    }
}

TEST_F(AdaptiveGraphicsTest, SixtyFramesASecondCountSixtyOneTheFirstTime) {
    auto* g = Make({Profile(40.f, false, 10.f), Profile(1000.f, true, 33.f)});
    Frames(60);
    // Until the period is over the average stays at 0 and the settings are untouched. The 61st
    // frame completes the period and is counted in it, hence 61 and not 60.
    EXPECT_EQ(g->averageFramerate, 0.f) << "1/60 s summed 60 times in single precision stays below 1";
    EXPECT_EQ(Render().shadowDistance, engine::RenderSettings{}.shadowDistance);
    Frames(1);
    EXPECT_EQ(g->averageFramerate, 61.f);
    EXPECT_EQ(Render().shadowDistance, 33.f);
    EXPECT_TRUE(Render().shadows);
}

TEST_F(AdaptiveGraphicsTest, FasterThanEveryBoundOrNoProfilesKeepsTheSettings) {
    // Values unlike those of either profile, set before the components exist, so that any write by
    // them would show.
    Render().shadows = false;
    Render().shadowDistance = 12.f;
    auto* g = Make({Profile(25.f, true, 50.f), Profile(40.f, true, 50.f)});
    // A second component with an empty list runs beside the first; neither may change the
    // settings. The 200 frames span about three periods, so a change that needs two periods in a
    // row would show as well.
    Make({});
    Frames(200);
    EXPECT_GT(g->averageFramerate, 40.f);
    EXPECT_FALSE(Render().shadows);
    EXPECT_EQ(Render().shadowDistance, 12.f);
}

TEST_F(AdaptiveGraphicsTest, AZeroPeriodNeverMeasuresNorHangs) {
    auto* g = Make({Profile(1000.f, false, 1.f)});
    // With a period of 0 the average must keep its initial 0 through two seconds of frames, and
    // the call to Frames must return.
    g->measurePeriod = 0.f;
    Frames(120);
    EXPECT_EQ(g->averageFramerate, 0.f);
}

// Runs frames of `dt` until the next measurement: the period holds the measuring frame of the last
// call too, so a slow period reads 2-3 frames a second and a fast one 11-20.
void Measure(game::AdaptiveGraphics* g, float dt, gametest::GameTest& t) {
    // A measured rate can't be negative, so -1 marks that no measurement has come yet. The cap of
    // 100 frames ends the loop even if none ever comes; at 0.05 s a frame that is 5 seconds, well
    // over one period.
    g->averageFramerate = -1.f;
    for (int i = 0; i < 100 && g->averageFramerate < 0.f; ++i) t.Frames(1, dt);
}

TEST_F(AdaptiveGraphicsTest, AProfileIsLeftOnlyAfterTwoPeriodsInARowBeyondItsBounds) {
    auto* g = Make({Profile(5.f, false, 0.f, 0.7f), Profile(1000.f, true, 60.f, 1.f)});
    const float slow = 0.5f, fast = 0.05f;
    struct Step {
        float dt;
        int profile;
    };
    // A borderline device alternates; only two slow or two fast periods in a row move it.
    const Step steps[] = {{fast, 1}, {slow, 1}, {fast, 1}, {slow, 1}, {slow, 0},
                          {fast, 0}, {slow, 0}, {fast, 0}, {fast, 1}, {fast, 1}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        Measure(g, steps[i].dt, *this);
        EXPECT_EQ(g->CurrentProfile(), steps[i].profile) << g->averageFramerate << " fps";
        EXPECT_EQ(Render().shadows, steps[i].profile == 1);
        EXPECT_EQ(Render().renderScale, steps[i].profile == 1 ? 1.f : 0.7f);
    }
}

TEST_F(AdaptiveGraphicsTest, APinnedProfileHoldsUntilUnpinned) {
    auto* g = Make({Profile(1000.f, true, 60.f, 1.f), Profile(5.f, false, 0.f, 0.85f)});
    Measure(g, 0.05f, *this);
    ASSERT_EQ(g->CurrentProfile(), 1) << "sorted by bound: the fast profile comes second";
    // Indices refer to the sorted list, which has two entries here, so 7 is refused and the choice
    // stays automatic.
    g->PinProfile(7);
    EXPECT_EQ(g->PinnedProfile(), -1) << "no such profile";
    g->PinProfile(0);
    EXPECT_EQ(Render().renderScale, 0.85f) << "a pinned profile applies at once";
    // Three fast periods are more than the two that would move an automatic choice, so staying at
    // 0 shows that the pin holds.
    for (int i = 0; i < 3; ++i) Measure(g, 0.05f, *this);
    EXPECT_EQ(g->CurrentProfile(), 0);
    EXPECT_FALSE(Render().shadows);
    g->Unpin();
    // A single measurement is enough after Unpin: the wait for two periods in a row doesn't apply
    // to the first decision.
    Measure(g, 0.05f, *this);
    EXPECT_EQ(g->PinnedProfile(), -1);
    EXPECT_EQ(g->CurrentProfile(), 1) << "back to automatic, the first measurement decides";
    EXPECT_EQ(Render().renderScale, 1.f);
}

TEST_F(AdaptiveGraphicsTest, FrameReadoutSmoothsTowardsTheFrameTime) {
    engine::GameObject* obj;
    {
        engine::BuildScope scope;
        obj = engine::CreateObject("FPS");
        auto* fps = obj->AddComponent<game::FPS>();
        fps->line = obj->AddComponent<engine::Text>();
    }
    auto* fps = obj->GetComponent<game::FPS>();
    Frames(1);
    // Each frame moves the value a tenth of the way to the real frame time. From 0, one frame of
    // 1/60 s gives 0.1/60.
    EXPECT_NEAR(fps->deltaTime, 0.1f / 60.f, 1e-7f);
    // The remaining gap shrinks by a factor of 0.9 per frame, so after 300 more it is far below
    // the tolerance, and 1000/60 ms is shown as 16.7.
    Frames(300);
    EXPECT_NEAR(fps->deltaTime, 1.f / 60.f, 1e-6f);
    EXPECT_EQ(fps->line->text(), "16.7 ms (60 fps)");
}

}  // namespace
