/*
 * Checks how the UI panels fade, slide, switch off and hand over to one another, on a small canvas
 * built in code. The fixture wires a UIManager to a start panel and a day-complete panel; the
 * tests call the manager or a panel directly, let game time pass and then read alpha, position and
 * active state. Most expectations are about interruption: a call that arrives while an earlier
 * fade is still running. The sampling times therefore depend on the panels' fade lengths and have
 * to be adjusted together with them.
 */
#include <gtest/gtest.h>

#include "content/base/looks.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/input/Joystick.h"
#include "game/ui/DayCompletePanel.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/canvas_fixture.h"

namespace {

class PanelTest : public gametest::GameTest {
protected:
    // Makes a panel that fills the canvas and gives it the canvas group its fades act on. The
    // group is assigned after AddComponent, so callers hold a BuildScope open around this.
    template <class P>
    P* Panel(const char* name) {
        engine::GameObject* obj = content::UIFill(name, canvas);
        auto* p = obj->AddComponent<P>();
        p->canvasGroup = obj->AddComponent<engine::CanvasGroup>();
        return p;
    }
    void SetUp() override {
        GameTest::SetUp();
        engine::BuildScope scope;
        canvas = gametest::CreateCanvas();
        manager = canvas->AddComponent<game::UIManager>();
        start = Panel<game::StartPanel>("Start");
        // Anchored and pivoted at the left edge, so x = 0 shows the title against that edge and x
        // = -400, minus its width, puts it just outside.
        engine::GameObject* title = content::UIObject("Title", &start->gameObject(), {0.f, 0.5f}, {0.f, 0.5f},
                                                      {0.f, 0.5f}, {0.f, 0.f}, {400.f, 80.f});
        // Pivoted at its top and anchored to the bottom edge: y = 0 hides the hint wholly below
        // the screen, and the 150 it is built with is its shown height.
        engine::GameObject* tutor = content::UIObject("Tutor", &start->gameObject(), {0.5f, 0.f}, {0.5f, 0.f},
                                                      {0.5f, 1.f}, {0.f, 150.f}, {300.f, 60.f});
        start->title = title->GetComponent<engine::UIRect>();
        start->tutor = tutor->GetComponent<engine::UIRect>();
        day = Panel<game::DayCompletePanel>("Day");
        day->dayText = content::UIFill("Text", &day->gameObject())->AddComponent<engine::Text>();
        manager->startPanel = start;
        manager->dayCompletePanel = day;
    }
    float Alpha(game::UIPanel* p) { return p->canvasGroup->alpha(); }
    bool On(game::UIPanel* p) { return p->gameObject().activeSelf(); }

    engine::GameObject* canvas = nullptr;
    game::UIManager* manager = nullptr;
    game::StartPanel* start = nullptr;
    game::DayCompletePanel* day = nullptr;
};

TEST_F(PanelTest, StartPanelInitHidesTitleAndHint) {
    EXPECT_EQ(start->titleHideX, -400.f);
    EXPECT_EQ(start->tutorShowY, 150.f);
    EXPECT_EQ(start->title->anchoredPosition().x, -400.f);
    EXPECT_EQ(start->tutor->anchoredPosition().y, 0.f);
    manager->ShowStartPanel();
    Frames(2);
    // The second call comes two frames into the first one's animation; the title and hint must
    // still end in their shown places.
    manager->ShowStartPanel();
    Seconds(0.7f);
    EXPECT_EQ(start->title->anchoredPosition().x, 0.f);
    EXPECT_EQ(start->tutor->anchoredPosition().y, 150.f);
    EXPECT_EQ(Alpha(start), 1.f);
}

TEST_F(PanelTest, NonForcedHideSwitchesOffAfterItsFade) {
    manager->ShowDayCompletePanel();
    Seconds(0.4f);
    EXPECT_EQ(Alpha(day), 1.f);
    EXPECT_FALSE(On(start));
    EXPECT_EQ(day->dayText->text(), "1") << "the first day shows 1";

    // thenAfter0_1s runs 0.1 s into an unforced hide, and onAtEnd is whether the panel is still
    // active 0.4 s after that.
    struct Case {
        const char* name;
        std::function<void()> thenAfter0_1s;
        bool onAtEnd;
    };
    // Of these follow-ups, the unforced Show is the one that keeps the panel on. After a forced
    // Show the switch-off of the earlier hide still comes, so that case ends inactive.
    const Case cases[] = {
        {"nothing else", [] {}, false},
        {"shown again without force", [&] { day->Show(false); }, true},
        {"shown again with force", [&] { day->Show(true); }, false},
        {"hidden again with force", [&] { day->Hide(true, true); }, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left the panel off, so each round begins by forcing it on.
        day->Show(true);
        day->Hide(false, false);
        Seconds(0.1f);
        EXPECT_TRUE(On(day));
        c.thenAfter0_1s();
        Seconds(0.4f);
        EXPECT_EQ(On(day), c.onAtEnd);
    }
}

TEST_F(PanelTest, ShowingTheVisiblePanelRestartsItsFade) {
    day->Show(true);
    day->Show(false);
    // No frame has run since the two calls, so Show itself must have set the alpha back to 0.
    EXPECT_EQ(Alpha(day), 0.f);
    Seconds(0.15f);
    EXPECT_GT(Alpha(day), 0.f);
    EXPECT_LT(Alpha(day), 1.f);
}

TEST_F(PanelTest, FadeCoversThenRunsTheCallbackThenClears) {
    auto* fade = content::AddImage(content::UIFill("Fade", canvas), engine::Color::Black().WithAlpha(0.f));
    manager->_fade = fade;
    int calls = 0;
    // Starts at a value no alpha takes, so a callback that never ran cannot be mistaken for one
    // that saw a clear or covered screen.
    float alphaAtCall = -1.f;
    manager->ShowFade([&] { ++calls, alphaAtCall = fade->alpha(); }, 0.f);
    // The cover is complete between 0.2 s and 0.35 s, and the callback runs then, at full black;
    // by 0.7 s the screen is clear again.
    Seconds(0.2f);
    EXPECT_EQ(calls, 0);
    Seconds(0.15f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(alphaAtCall, 1.f);
    Seconds(0.35f);
    EXPECT_EQ(fade->alpha(), 0.f);
}

// The joystick's first touch after the start panel opens the gameplay panel, once: later touches
// leave whatever panel is open until the start panel has been shown again.
TEST_F(PanelTest, TheJoysticksFirstTouchAfterTheStartPanelOpensGameplayOnce) {
    game::Joystick* joystick = nullptr;
    game::GameplayPanel* gameplay = nullptr;
    {
        engine::BuildScope scope;
        gameplay = Panel<game::GameplayPanel>("Gameplay");
        manager->gameplayPanel = gameplay;
        engine::GameObject* base = content::UIFill("Joystick", canvas);
        joystick = base->AddComponent<game::Joystick>();
        joystick->mainCanvas = canvas->GetComponent<engine::Canvas>();
        joystick->canvasGroup = base->AddComponent<engine::CanvasGroup>();
        joystick->joystickRectTransform = base->GetComponent<engine::UIRect>();
        joystick->pointRectTransform = content::UIFill("Knob", base)->GetComponent<engine::UIRect>();
        manager->joystick = joystick;
    }
    Frames(1);
    // Calls the joystick's handlers directly, without going through the input system, then waits
    // for the panel change to finish.
    auto touch = [&] {
        joystick->OnMouseButtonDown({100.f, 100.f, 0.f});
        joystick->OnMouseButtonUp();
        Seconds(0.3f);
    };
    manager->ShowStartPanel();
    // Showing the start panel arms firstTouch; the first touch uses it up.
    EXPECT_TRUE(joystick->firstTouch);
    touch();
    EXPECT_EQ(manager->lastOpenedPanel.Get(), gameplay);
    EXPECT_FALSE(joystick->firstTouch);

    manager->lastOpenedPanel = start;  // as if another panel had taken over
    touch();
    EXPECT_EQ(manager->lastOpenedPanel.Get(), start) << "only the first touch opens it";

    manager->ShowStartPanel();
    touch();
    EXPECT_EQ(manager->lastOpenedPanel.Get(), gameplay) << "armed again by the start panel";
}

}  // namespace
