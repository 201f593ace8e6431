#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_rect.h"
#include "game/game_fixture.h"
#include "game/input/InputControl.h"
#include "game/input/Joystick.h"
#include "game/progression/GameManager.h"

using engine::Vec3;

namespace {

// Writes down every call it gets, one letter each: u(pdate), d(own), h(old), U(p), x (unsubscribe).
class Recorder : public game::InputHandler {
public:
    void OnMouseButtonDown(Vec3) override { calls += 'd'; }
    void OnMouseButtonHold(Vec3 p) override {
        calls += 'h';
        last = p;
    }
    void OnMouseButtonUp() override { calls += 'U'; }
    void OnUpdatePosition() override { calls += 'u'; }
    void OnUnsubscribe() override { calls += 'x'; }
    std::string calls;
    Vec3 last{0.f};
};

class InputControlTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::BuildScope scope;
        manager = engine::CreateObject("GameManager")->AddComponent<game::GameManager>();
        engine::GameObject* obj = engine::CreateObject("InputControl");
        input = obj->AddComponent<game::InputControl>();
        recorder = obj->AddComponent<Recorder>();
        input->Subscribe(recorder);
    }
    // One frame with the finger at `p` (down) or lifted; `m` holds the key M.
    void Finger(bool down, engine::Vec2 p = {0.f, 0.f}, bool m = false) {
        engine::RawInput raw;
        raw.touchDown = down;
        raw.touchPosition = p;
        raw.keys[int(engine::Key::M)] = m;
        engine::Input::Feed(raw);
        engine::World::Current().Frame(engine::World::kHeadlessFrameTime);
    }
    std::string Take() {
        std::string s = recorder->calls;
        recorder->calls.clear();
        return s;
    }

    game::GameManager* manager = nullptr;
    game::InputControl* input = nullptr;
    Recorder* recorder = nullptr;
};

// The per-frame call comes first and always; a finger held still gives no holds.
TEST_F(InputControlTest, DownHoldUpAfterThePerFrameCall) {
    Frames(1);
    input->Inputs(true);
    Take();
    Finger(true, {10.f, 20.f});
    Finger(true, {15.f, 20.f});
    Finger(true, {15.f, 20.f});
    Finger(true, {30.f, 40.f});
    Finger(false);
    Finger(false);
    EXPECT_EQ(Take(),
              "ud"
              "uh"
              "u"
              "uh"
              "uU"
              "u");
    EXPECT_EQ(recorder->last, (Vec3{30.f, 40.f, 0.f}));
    EXPECT_EQ(input->inputStartPos, (Vec3{10.f, 20.f, 0.f}));
}

// A finger already down when input is switched on counts for nothing; enabling waits for its lift.
TEST_F(InputControlTest, AFingerDownAtEnableIsIgnoredUntilItLifts) {
    Finger(true, {5.f, 5.f});
    input->Inputs(true);
    Finger(true, {9.f, 9.f});
    EXPECT_FALSE(input->enabled());
    Finger(false);
    EXPECT_TRUE(input->enabled());
    Take();
    Finger(true, {1.f, 1.f});
    EXPECT_EQ(Take(), "ud");
}

// Switching off mid-drag: no more down, hold or up from the finger; two frames on, one up each.
TEST_F(InputControlTest, SwitchingOffSendsOneUpTwoFramesLater) {
    for (bool dragging : {true, false}) {
        SCOPED_TRACE(dragging);
        input->Inputs(true);
        Finger(false);
        Finger(dragging, {1.f, 1.f});
        Take();
        input->Inputs(false);
        Finger(dragging, {50.f, 1.f});
        EXPECT_EQ(Take(), "u");
        Finger(false);
        EXPECT_EQ(Take(), "uU");
        Finger(false);
        EXPECT_EQ(Take(), "u");
    }
}

// Twice subscribed, twice called; one unsubscribe leaves one subscription, and a handler that is not
// subscribed still hears its unsubscribe.
TEST_F(InputControlTest, DuplicateSubscriptionsAndUnsubscribe) {
    input->Subscribe(recorder);
    input->Inputs(true);
    Finger(false);
    Take();
    Finger(true, {1.f, 1.f});
    Finger(true, {2.f, 1.f});
    Finger(false);
    EXPECT_EQ(Take(),
              "uudd"
              "uuhh"
              "uuUU");
    input->Unsubscribe(recorder);
    input->Unsubscribe(recorder);
    EXPECT_EQ(Take(), "xx");
    EXPECT_TRUE(input->inputHandlers.empty());
    input->Subscribe(recorder);
    input->Unsubscribe(recorder);
    input->Unsubscribe(recorder);
    EXPECT_EQ(Take(), "xx");
}

// M adds 100000 once per press, only while input is on.
TEST_F(InputControlTest, MoneyKeyOnlyWhileEnabled) {
    Frames(1);
    int start = manager->Money();
    Finger(false, {}, true);
    Finger(false);
    EXPECT_EQ(manager->Money(), start);
    input->Inputs(true);
    Finger(false, {}, true);
    Finger(false, {}, true);
    Finger(false);
    EXPECT_EQ(manager->Money(), start + 100000);
}

// A player's run has no developer keys: M is an ordinary key then.
TEST_F(InputControlTest, MoneyKeyOnlyWithDeveloperKeys) {
    game::DevKeys::SetEnabled(false);
    Frames(1);
    input->Inputs(true);
    int start = manager->Money();
    Finger(false, {}, true);
    Finger(false);
    EXPECT_EQ(manager->Money(), start);
}

// The joystick sits under the finger in canvas units and its knob goes at most 40 units out.
TEST_F(InputControlTest, JoystickBaseUnderTheFingerAndKnobClamped) {
    game::Joystick* joystick = nullptr;
    {
        engine::BuildScope scope;
        engine::GameObject* canvasObj = engine::CreateObject("Canvas");
        auto* canvas = canvasObj->AddComponent<engine::Canvas>();
        canvas->SetReferenceResolution({640.f, 360.f}, 0.5f);
        canvasObj->AddComponent<engine::UIRect>();
        engine::GameObject* base = engine::CreateObject("Joystick", &canvasObj->transform());
        base->AddComponent<engine::UIRect>();
        joystick = base->AddComponent<game::Joystick>();
        joystick->mainCanvas = canvas;
        joystick->canvasGroup = base->AddComponent<engine::CanvasGroup>();
        joystick->joystickRectTransform = base->GetComponent<engine::UIRect>();
        engine::GameObject* knob = engine::CreateObject("Knob", &base->transform());
        joystick->pointRectTransform = knob->AddComponent<engine::UIRect>();
        joystick->firstTouch = false;
        base->SetActive(false);
    }
    Frames(1);
    float s = joystick->mainCanvas->scaleFactor();
    ASSERT_FLOAT_EQ(s, 2.f);
    joystick->OnMouseButtonDown({400.f, 300.f, 0.f});
    EXPECT_TRUE(joystick->gameObject().activeSelf());
    EXPECT_EQ(joystick->joystickRectTransform->anchoredPosition(), (engine::Vec2{200.f, 150.f}));
    joystick->OnMouseButtonHold({460.f, 380.f, 0.f});
    EXPECT_EQ(joystick->pointRectTransform->anchoredPosition(), (engine::Vec2{24.f, 32.f}));
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(joystick->canvasGroup->alpha(), 1.f);
    joystick->OnMouseButtonUp();
    Seconds(0.3f);
    EXPECT_FALSE(joystick->gameObject().activeSelf());
    joystick->OnMouseButtonUp();  // already hidden: nothing happens
    EXPECT_FALSE(joystick->gameObject().activeSelf());
}

}  // namespace
