/*
 * Checks the timed moves, scales and fades, and two small helpers for trigger listeners and random
 * points. A timed call takes its first step at once, then one step a frame until it writes the
 * exact target, and calls back a frame after that. These routines run on the GameManager made by
 * the fixture, so they depend on that object staying active.
 */
#include "game/common/Utility.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/event_trigger.h"
#include "game/game_fixture.h"
#include "game/progression/GameManager.h"

using engine::Vec3;
using game::Utility;

namespace {

class UtilityTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::BuildScope scope;
        // The routines need this host, so it must exist before a test calls Move, Scale or Fade.
        host = engine::CreateObject("GameManager")->AddComponent<game::GameManager>();
    }
    game::GameManager* host = nullptr;
};

// Positions written per frame at a constant frame time, and the frame the callback comes in.
TEST_F(UtilityTest, StepCountsAtAConstantFrameTime) {
    struct Case {
        float duration, dt;
        int steps;  // floor(D / d) + 1
    };
    // 1 / 0.25 is 4, which makes 5 steps; 0.8 / 0.25 is 3.2, cut to 3, which makes 4; a zero
    // duration still takes one step, straight to the target.
    for (Case c : {Case{1.f, 0.25f, 5}, Case{0.8f, 0.25f, 4}, Case{0.f, 0.25f, 1}}) {
        SCOPED_TRACE(c.duration);
        engine::GameObject* obj = engine::CreateObject("Moved");
        std::vector<float> written;
        // Stays -1 until the callback runs, then holds how many positions had been written by that
        // time.
        int callbackFrame = -1;
        Frames(1, c.dt);  // a frame of that length, so the call's own step reads it
        Utility::Move(&obj->transform(), Vec3{4.f, 0.f, 0.f}, c.duration,
                      [&] { callbackFrame = int(written.size()); });
        written.push_back(obj->transform().position().x);
        // The limit of ten frames turns a callback that never comes into a failed check instead of
        // an endless loop.
        for (int f = 0; f < 10 && callbackFrame < 0; ++f) {
            Frames(1, c.dt);
            // The frame that brings the callback writes no new position, so it is left out of the
            // count.
            if (callbackFrame < 0) written.push_back(obj->transform().position().x);
        }
        // The last step writes the target; the callback comes one frame later.
        ASSERT_EQ(int(written.size()), c.steps);
        EXPECT_EQ(written.back(), 4.f);
        EXPECT_EQ(callbackFrame, c.steps);
        if (c.duration == 1.f) {
            // A quarter of a second is exact in binary, so the values can be compared exactly. The
            // fourth step already reaches 4 and the fifth writes the target itself.
            std::vector<float> expected{1.f, 2.f, 3.f, 4.f, 4.f};
            EXPECT_EQ(written, expected);
        }
    }
}

TEST_F(UtilityTest, FadeEndsExactlyAtTheTarget) {
    engine::GameObject* obj = engine::CreateObject("Label");
    auto* text = obj->AddComponent<engine::Text>();
    bool called = false;
    Utility::Fade(text, 0.f, 0.8f, [&] { called = true; });
    Seconds(0.8f);
    EXPECT_EQ(text->alpha(), 0.f);
    // The callback trails the last step, so it is checked only after some further frames.
    Frames(2);
    EXPECT_TRUE(called);
}

TEST_F(UtilityTest, DestroyedTargetStillCallsBackNextFrame) {
    engine::GameObject* obj = engine::CreateObject("Moved");
    int calls = 0;
    Utility::Scale(&obj->transform(), Vec3{2.f}, 1.f, [&] { ++calls; });
    Frames(3);
    // The target goes away 3 frames into a one second scale. The callback must then come on the
    // next frame, not when the second is up, and only once.
    engine::Destroy(obj);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(UtilityTest, AMissingTargetStartsNothingAndSaysSo) {
    int calls = 0;
    Utility::Move(nullptr, Vec3{1.f}, 1.f, [&] { ++calls; });
    Utility::Fade(nullptr, 0.f, 1.f, [&] { ++calls; });
    Seconds(1.5f);
    EXPECT_EQ(calls, 0);
    // One error for each refused call.
    EXPECT_EQ(log.ErrorCount(), 2);
}

TEST_F(UtilityTest, TwoMovesOfOneObjectBothRunAndCallBack) {
    engine::GameObject* obj = engine::CreateObject("Moved");
    int calls = 0;
    Utility::LocalMove(&obj->transform(), Vec3{1.f, 0.f, 0.f}, 0.5f, [&] { ++calls; });
    Utility::LocalMove(&obj->transform(), Vec3{0.f, 0.f, 3.f}, 0.5f, [&] { ++calls; });
    Seconds(1.f);
    EXPECT_EQ(calls, 2);
    Vec3 p = obj->transform().localPosition();
    // Both routines write the whole position each frame and either may write last, so both targets
    // are accepted, but a mix of the two is not.
    EXPECT_TRUE(p == (Vec3{1.f, 0.f, 0.f}) || p == (Vec3{0.f, 0.f, 3.f}));
}

TEST_F(UtilityTest, RoutinesStopWithTheirHost) {
    engine::GameObject* obj = engine::CreateObject("Moved");
    int calls = 0;
    Utility::Move(&obj->transform(), Vec3{5.f}, 1.f, [&] { ++calls; });
    host->gameObject().SetActive(false);
    // Read after the call because Move has already taken its first step; from here on the object
    // must stay put.
    Vec3 at = obj->transform().position();
    Seconds(2.f);
    EXPECT_EQ(obj->transform().position(), at);
    EXPECT_EQ(calls, 0);
}

TEST_F(UtilityTest, ListenersAddUpOnOneTrigger) {
    engine::GameObject* obj = engine::CreateObject("Button");
    auto* trigger = obj->AddComponent<engine::EventTrigger>();
    int calls = 0;
    Utility::SetListener(
        trigger, [&] { ++calls; }, engine::PointerEventType::Down);
    Utility::SetListener(
        trigger, [&] { ++calls; }, engine::PointerEventType::Down);
    engine::PointerEvent e;
    e.type = engine::PointerEventType::Down;
    trigger->OnPointerDown(e);
    // The second SetListener adds to the first instead of replacing it, so one press counts twice.
    EXPECT_EQ(calls, 2);
}

TEST_F(UtilityTest, RandomPointOfAnEmptyBoxIsItsCentre) {
    engine::Bounds b{Vec3{1.f, 2.f, 3.f}, Vec3{0.f}};
    EXPECT_EQ(Utility::RandomPointInBounds(b), (Vec3{1.f, 2.f, 3.f}));
    engine::Bounds box{Vec3{0.f}, Vec3{1.f, 2.f, 3.f}};
    // The points are random, so fifty are drawn to make a stray one likely to show.
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(box.Contains(Utility::RandomPointInBounds(box)));
}

}  // namespace
