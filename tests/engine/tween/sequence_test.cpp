#include <string>
#include <vector>

#include "tween_fixture.h"

namespace tween_test {
namespace {

class SequenceTest : public TweenTest {
protected:
    GameObject* otherObject = CreateObject("other");
    Box* other = otherObject->AddComponent<Box>();
    std::vector<std::string> events;

    std::function<void()> Mark(std::string what) {
        return [this, what] { events.push_back(what + "@" + std::to_string(Time::FrameCount())); };
    }
    // a: box 0 -> 1 over 1 s, with b: other 0 -> 1 over 0.5 s, call, c: box -> 5 over 0.5 s, gap 0.5 s,
    // call. Two seconds in all.
    Sequence Build() {
        return tween::NewSequence()
            .Then(TweenValue(box, 1.f, 1.f).OnDone(Mark("a")))
            .With(TweenValue(other, 1.f, 0.5f).OnDone(Mark("b")))
            .ThenCall(Mark("call1"))
            .Then(TweenValue(box, 5.f, 0.5f))
            .ThenWait(0.5f)
            .ThenCall(Mark("call2"));
    }
};

TEST_F(SequenceTest, PartsFollowTheTimelineWithJoinsGapsAndCallbacks) {
    Sequence s = Build();
    s.OnDone(Mark("done"));
    EXPECT_FLOAT_EQ(s.Duration(), 2.f);
    world.RunFrames(30);
    EXPECT_NEAR(box->value, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(other->value, 1.f);   // joined: ran alongside the first part
    world.RunFrames(45);                  // 1.25 s
    EXPECT_NEAR(box->value, 3.f, 1e-3f);  // the third part started from where the first ended
    world.RunFrames(44);
    EXPECT_TRUE(s.IsAlive());
    world.RunFrames(1);
    EXPECT_FALSE(s.IsAlive());
    world.RunFrames(30);
    // Frame numbers are 0-based: the frame that reaches 0.5 s is frame 29.
    EXPECT_EQ(events, (std::vector<std::string>{"b@29", "a@59", "call1@59", "call2@119", "done@119"}));
    EXPECT_FLOAT_EQ(box->value, 5.f);
}

TEST_F(SequenceTest, StoppedOrFinishedAsOne) {
    Sequence killed = Build();
    killed.OnDone(Mark("done"));
    world.RunFrames(10);
    killed.Stop();
    world.RunFrames(150);
    EXPECT_TRUE(events.empty());
    EXPECT_LT(box->value, 1.f);
    EXPECT_EQ(TweenSystem::Current().tweenCount(), 0);  // its parts went with it

    box->value = other->value = 0.f;
    Sequence finished = Build();
    finished.OnDone(Mark("done"));
    world.RunFrames(40);
    finished.Finish();
    EXPECT_EQ(events, (std::vector<std::string>{"b@189", "a@200", "call1@200", "call2@200", "done@200"}));
    EXPECT_FLOAT_EQ(box->value, 5.f);
    EXPECT_FALSE(finished.IsAlive());
    world.RunFrames(150);
    EXPECT_EQ(events.size(), 5u);
}

TEST_F(SequenceTest, PlacedPartsNestedSequencesAndLoops) {
    // A part placed at 0.5 s, a nested sequence after it, the whole run twice.
    Sequence inner = tween::NewSequence().ThenCall(Mark("inner")).Then(TweenValue(other, 2.f, 0.5f));
    Sequence s = tween::NewSequence()
                     .Place(0.5f, TweenValue(box, 1.f, 0.5f))
                     .Then(inner)
                     .ThenCall(Mark("end"))
                     .Looping(2, LoopMode::Restart);
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    world.RunFrames(15);
    EXPECT_FLOAT_EQ(box->value, 0.f);
    world.RunFrames(30);
    EXPECT_NEAR(box->value, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(other->value, 0.f);
    world.RunFrames(45);  // 1.5 s: the first pass ends
    EXPECT_FLOAT_EQ(box->value, 1.f);
    EXPECT_FLOAT_EQ(other->value, 2.f);
    world.RunFrames(90);
    EXPECT_FALSE(s.IsAlive());
    EXPECT_EQ(events, (std::vector<std::string>{"inner@59", "end@89", "inner@149", "end@179"}));
}

TEST_F(SequenceTest, ALostOwnerStopsItQuietlyAndALostPartIsSkipped) {
    // Bound to its owner, the sequence goes with it: no part writes, no callback runs.
    GameObject* owner = CreateObject("owner");
    Sequence bound = Build();
    bound.BindTo(owner).OnDone(Mark("bound done"));
    world.RunFrames(10);
    Destroy(owner);
    world.RunFrames(150);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(bound.IsAlive());

    // A part whose own target goes stops silently; the rest of the sequence carries on.
    box->value = other->value = 0.f;
    Sequence s = Build();
    s.OnDone(Mark("done"));
    world.RunFrames(10);
    Destroy(otherObject);
    world.RunFrames(150);
    EXPECT_EQ(events, (std::vector<std::string>{"a@219", "call1@219", "call2@279", "done@279"}));
    EXPECT_FLOAT_EQ(box->value, 5.f);
}

TEST_F(SequenceTest, APartCanBeInOneSequenceOnly) {
    LogCapture log;
    Tween part = TweenValue(box, 1.f, 1.f);
    Sequence first = tween::NewSequence().Then(part);
    Sequence second = tween::NewSequence().Then(part);
    second.Then(second);
    first.Then(tween::NewSequence().Then(first));
    EXPECT_EQ(log.Count("a tween can be placed in one sequence only, once"), 3);
    EXPECT_FLOAT_EQ(second.Duration(), 0.f);
    world.RunFrames(60);
    EXPECT_FLOAT_EQ(box->value, 1.f);  // run once, by its sequence
}

}  // namespace
}  // namespace tween_test
