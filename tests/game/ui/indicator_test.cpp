// The crane indicators, the button press animation, the tutorial hand and the touch area.
#include <gtest/gtest.h>

#include <cmath>

#include "content/base/looks.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "game/ui/ButtonSelectAnim.h"
#include "game/ui/IndicatorUI.h"
#include "game/ui/TutorialControl.h"
#include "game/ui/UIHitZone.h"
#include "game/ui/canvas_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;

class IndicatorTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::BuildScope scope;
        canvas = gametest::CreateCanvas();
        GameObject* obj = content::UIObject("Full", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                            {30.f, -100.f}, {200.f, 60.f});
        full = obj->AddComponent<game::FullIndicatorUI>();
        full->canvasGroup = obj->AddComponent<engine::CanvasGroup>();
        full->rectTransform = obj->GetComponent<engine::UIRect>();
        // Both heights are set before Reset, which drops the indicator to lowY with alpha 0 and
        // scale 0.2, the state the tests start from. Show then has 60 units to climb, from -100 to
        // -40.
        full->lowY = -100.f;
        full->highY = -40.f;
        full->Reset();
    }
    float Alpha() { return full->canvasGroup->alpha(); }
    float Scale() { return full->rectTransform->transform().localScale().x; }
    float Y() { return full->rectTransform->anchoredPosition().y; }

    GameObject* canvas = nullptr;
    game::FullIndicatorUI* full = nullptr;
};

// The checks follow one timeline: the rise is over by 0.3 s, the pulse peaks at scale 1.1 half a
// second later and is back at 1 after another half, so a full pulse lasts one second. Changing a
// duration in the indicator moves these sampling points.
TEST_F(IndicatorTest, ShowRisesGrowsThenPulsesAndHideResets) {
    EXPECT_EQ(Alpha(), 0.f);
    EXPECT_EQ(Scale(), 0.2f);
    full->Show(nullptr);
    Seconds(0.3f);
    EXPECT_EQ(Alpha(), 1.f);
    EXPECT_EQ(Y(), -40.f);
    EXPECT_NEAR(Scale(), 1.f, 1e-4f);
    Seconds(0.5f);
    EXPECT_NEAR(Scale(), 1.1f, 1e-3f);
    Seconds(0.5f);
    EXPECT_NEAR(Scale(), 1.f, 1e-3f);
    full->Hide();
    Seconds(0.25f);
    EXPECT_EQ(Alpha(), 0.f);
    EXPECT_EQ(Scale(), 0.2f);
    EXPECT_EQ(Y(), -100.f) << "Reset puts it back below";
    // The movement is vertical, so the x given at creation must come through a whole show and hide
    // unchanged.
    EXPECT_EQ(full->rectTransform->anchoredPosition().x, 30.f);
    EXPECT_TRUE(full->gameObject().activeSelf()) << "hidden, not switched off";
}

TEST_F(IndicatorTest, HideAndShowInterrupted) {
    // Hidden during the rise: the rise stops where it was and the hide's Reset lands it low.
    full->Show(nullptr);
    // This falls inside the rise, which needs up to 0.3 s.
    Seconds(0.1f);
    full->Hide();
    // By the checks 0.5 s have passed since Show, so a rise left running would have reached -40 by
    // now.
    Seconds(0.4f);
    EXPECT_EQ(Y(), -100.f);
    EXPECT_EQ(Alpha(), 0.f);
    EXPECT_EQ(Scale(), 0.2f);

    // Shown again within the hide: its Reset never runs, the indicator stays up and pulses.
    full->Show(nullptr);
    Seconds(0.4f);
    full->Hide();
    // A hide is done within 0.25 s, so at 0.1 s its Reset is still pending when Show is called
    // again.
    Seconds(0.1f);
    full->Show(nullptr);
    Seconds(0.3f);
    EXPECT_EQ(Alpha(), 1.f);
    EXPECT_EQ(Y(), -40.f);
    // This makes 0.5 s since the second Show: past the rise and partway up the pulse, where the
    // scale must be above 1. A late Reset would have left it at 0.2.
    Seconds(0.2f);
    EXPECT_GT(Scale(), 1.f) << "pulsing, not reset";
    EXPECT_EQ(Alpha(), 1.f);
}

TEST_F(IndicatorTest, ButtonSinksOntoItsAnchorAreaAndComesBack) {
    GameObject* obj;
    {
        engine::BuildScope scope;
        obj = content::UIObject("Button", canvas, {0.4f, 0.4f}, {0.6f, 0.6f}, {0.5f, 0.5f}, {0.f, 0.f},
                                {0.f, 0.f});
        // The offsets are set before the component is added because it records them as min and
        // max, the resting place it returns to on release.
        auto* rect = obj->GetComponent<engine::UIRect>();
        rect->SetOffsetMin({-10.f, -6.f});
        rect->SetOffsetMax({12.f, 8.f});
        obj->AddComponent<game::ButtonSelectAnim>();
    }
    auto* anim = obj->GetComponent<game::ButtonSelectAnim>();
    auto* rect = obj->GetComponent<engine::UIRect>();
    EXPECT_EQ(anim->min, Vec2(-10.f, -6.f));
    EXPECT_EQ(anim->max, Vec2(12.f, 8.f));
    anim->Press();
    Seconds(0.25f);
    // Zero offsets on both corners mean the rectangle coincides with its anchor area, here the
    // span from 0.4 to 0.6 of the canvas.
    EXPECT_EQ(rect->offsetMin(), Vec2(0.f));
    EXPECT_EQ(rect->offsetMax(), Vec2(0.f));
    anim->Realese();
    Frames(1);
    // One frame after the release the left edge must still be short of -10, which shows that the
    // button eases back instead of jumping.
    EXPECT_GT(rect->offsetMin().x, -10.f);
    Seconds(0.25f);
    EXPECT_EQ(rect->offsetMin(), Vec2(-10.f, -6.f));
    EXPECT_EQ(rect->offsetMax(), Vec2(12.f, 8.f));
}

TEST_F(IndicatorTest, TouchOnAHitZonePressesAndReleasesTheButtonFace) {
    GameObject *zone, *face;
    {
        engine::BuildScope scope;
        zone = content::UIObject("Zone", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f},
                                 {200.f, 100.f});
        zone->AddComponent<game::UIHitZone>();
        face = content::UIFill("Face", zone);
        auto* rect = face->GetComponent<engine::UIRect>();
        // The anchors give an inner area of 160 x 80 within the 200 x 100 zone, and the offsets
        // add 20 and 10 on each side, so at rest the face covers the zone exactly.
        rect->SetAnchors({0.1f, 0.1f}, {0.9f, 0.9f});
        rect->SetOffsetMin({-20.f, -10.f});
        rect->SetOffsetMax({20.f, 10.f});
        // The trigger sits on the zone and the animation on the face, so the area that takes the
        // touch keeps its size while the face shrinks.
        auto* trigger = zone->AddComponent<engine::EventTrigger>();
        face->AddComponent<game::ButtonSelectAnim>()->BindTo(*trigger);
    }
    auto* faceRect = face->GetComponent<engine::UIRect>();
    // The zone is anchored at the middle of the canvas, and this is the middle of a 1280 x 720
    // screen.
    const Vec2 centre{640.f, 360.f};
    // Each call feeds one input state and runs one frame on it, so holding a touch means calling
    // it repeatedly.
    auto feed = [&](bool down) {
        engine::RawInput raw;
        raw.touchDown = down;
        raw.touchPosition = centre;
        engine::Input::Feed(raw);
        engine::World::Current().Frame(engine::World::kHeadlessFrameTime);
    };
    feed(true);
    for (int i = 0; i < 15; ++i) feed(true);
    EXPECT_EQ(faceRect->offsetMin(), Vec2(0.f)) << "pressed: the face shrank onto its inner area";
    EXPECT_EQ(faceRect->width(), 160.f);
    feed(false);
    Seconds(0.25f);
    EXPECT_EQ(faceRect->width(), 200.f) << "released: back over the whole touch area";
}

TEST_F(IndicatorTest, TutorialHandWalksAFigureEightOf73Points) {
    GameObject* area;
    {
        engine::BuildScope scope;
        area = content::UIFill("Tutorial", canvas);
        auto* tutorial = area->AddComponent<game::TutorialControl>();
        tutorial->point = content::UIObject("Hand", area, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                            {0.f, 0.f}, {50.f, 50.f})
                              ->GetComponent<engine::UIRect>();
        // These values are set after AddComponent but within the build scope; the points checked
        // below already depend on them.
        tutorial->scale = 100.f;
        tutorial->scaleY = 0.8f;
        tutorial->pointMoveDuration = 0.1f;
    }
    auto* tutorial = area->GetComponent<game::TutorialControl>();
    // Steps of 5 degrees: index 18 is 90 degrees and index 72 is 360, which makes 73 points with
    // both ends counted. The 40 at index 9 is half of scale times scaleY, 100 x 0.8.
    ASSERT_EQ(tutorial->points.size(), 73u);
    EXPECT_EQ(tutorial->points[0], engine::Vec3(100.f, 0.f, 0.f));
    EXPECT_NEAR(tutorial->points[18].x, 0.f, 1e-3f);  // a quarter turn: the crossing
    EXPECT_NEAR(tutorial->points[9].y, 40.f, 1e-3f);  // 45 degrees: the top of a loop
    EXPECT_NEAR(tutorial->points[72].x, 100.f, 0.01f) << "the last point almost meets the first";
    EXPECT_NE(tutorial->points[72], tutorial->points[0]);

    Frames(1);
    // pathId moves on by one for each pointMoveDuration, here 0.1 s.
    EXPECT_EQ(tutorial->pathId, 1);
    Seconds(0.1f);
    Frames(1);
    EXPECT_EQ(tutorial->pathId, 2);
    EXPECT_NEAR(tutorial->point->anchoredPosition().x, tutorial->points[1].x, 1.f);
    // Jumping to the last index saves walking a whole lap; the next step must wrap to 0, as 73
    // would be outside the array.
    tutorial->pathId = 72;
    Seconds(0.1f);
    Frames(1);
    EXPECT_EQ(tutorial->pathId, 0) << "after the last point it starts again";
}

}  // namespace
