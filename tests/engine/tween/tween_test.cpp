/*
 * Checks tweens by stepping a World in frames of 1/60 s and comparing the tweened value, the
 * handle's state and callback counts with results worked out by hand. The fixture gives each test
 * a fresh world with one Box; setters write into a Box or a local variable, and callbacks bump
 * counters on the test's stack. Time passes only inside RunFrames, so a test first builds its
 * tweens and then asserts on an exact frame, such as 59 against 60 for a one-second tween.
 */
#include <cmath>

#include "tween_fixture.h"

namespace tween_test {
namespace {

// Built with tween::Property because TweenValue sets a linear ease and would hide the default one.
// At half time the quadratic ease-out gives 1 - (1 - 0.5)^2 = 0.75 of the way.
TEST_F(TweenTest, RunsForItsDurationWithTheDefaultEaseAndCompletesOnce) {
    int done = 0;
    Tween t = tween::Property(
                  box, [this] { return box->value; }, [this](float v) { box->value = v; }, 10.f, 1.f)
                  .OnDone([&] { ++done; });
    world.RunFrames(30);
    EXPECT_NEAR(box->value, 10.f * 0.75f, 1e-3f);  // ease-out quad at half time
    world.RunFrames(29);
    EXPECT_TRUE(t.IsAlive());
    EXPECT_LT(box->value, 10.f);
    world.RunFrames(1);  // 60 frames of 1/60 s: exactly one second, not one frame more
    EXPECT_FLOAT_EQ(box->value, 10.f);
    EXPECT_FALSE(t.IsAlive());
    // Ten spare frames before the count is read, so that a completion fired again on the finished
    // tween would show up.
    world.RunFrames(10);
    EXPECT_EQ(done, 1);
}

// At 15 frames (0.25 s) the 0.5 s delay is half over: the tween is alive but not running, and its
// setter has not been called.
TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    Tween t = TweenValue(box, 10.f, 1.f).WithDelay(0.5f);
    world.RunFrames(15);
    EXPECT_EQ(box->writes, 0);
    EXPECT_TRUE(t.IsAlive());
    EXPECT_FALSE(t.IsRunning());
    box->value = 4.f;  // moved by someone else during the delay
    // 15 frames use up the delay and 30 cover half of the one second, so the value is 4 + (10 - 4)
    // * 0.5 = 7. A start value read at creation would give 5.
    world.RunFrames(15 + 30);
    EXPECT_TRUE(t.IsRunning());
    EXPECT_NEAR(box->value, 7.f, 1e-3f);  // halfway from 4, not from 0
}

TEST_F(TweenTest, LoopsRestartOrRunBackAndForth) {
    struct Case {
        const char* name;
        int passes;
        LoopMode mode;
        int frames;
        float value;
        bool alive;
    };
    // Each pass lasts 60 frames. Frame 75 is a quarter into the second pass: 0.25 on a restart, 1
    // - 0.25 = 0.75 on the way back. Frame 615 is a quarter into pass 11, and frame 675 a quarter
    // into pass 12, which runs backwards.
    const Case cases[] = {
        {"restart mid second pass", 3, LoopMode::Restart, 75, 0.25f, true},
        {"back-and-forth mid second pass", 3, LoopMode::BackAndForth, 75, 0.75f, true},
        {"restart, three passes done", 3, LoopMode::Restart, 180, 1.f, false},
        {"back-and-forth, odd count ends at the end", 3, LoopMode::BackAndForth, 180, 1.f, false},
        {"back-and-forth, even count ends at the start", 2, LoopMode::BackAndForth, 120, 0.f, false},
        {"endless restart", -1, LoopMode::Restart, 615, 0.25f, true},
        {"endless back-and-forth", -1, LoopMode::BackAndForth, 675, 0.75f, true},
    };
    for (const Case& c : cases) {
        // Each case has its own world, made before the object and the tween, since neither call
        // names the world that w.RunFrames has to drive.
        World w;
        Box* b = CreateObject("b")->AddComponent<Box>();
        int done = 0;
        Tween t = TweenValue(b, 1.f, 1.f).Looping(c.passes, c.mode).OnDone([&] { ++done; });
        w.RunFrames(c.frames);
        EXPECT_NEAR(b->value, c.value, 1e-3f) << c.name;
        EXPECT_EQ(t.IsAlive(), c.alive) << c.name;
        // Another second must not complete a finished tween twice. The three-pass cases still
        // alive reach frame 135 of 180 here, so their count stays 0.
        w.RunFrames(60);
        EXPECT_EQ(done, c.alive ? 0 : 1) << c.name;
    }
}

TEST_F(TweenTest, StoppedTweenRunsNoCallbacksAndFinishedOneJumpsToItsEndOnce) {
    int steps = 0, done = 0;
    Tween killed = TweenValue(box, 10.f, 1.f).OnStep([&] { ++steps; }).OnDone([&] { ++done; });
    world.RunFrames(30);
    killed.Stop();
    // Snapshots taken right after Stop; the 60 frames that follow would have finished the tween if
    // it were still running.
    const int stepsAtStop = steps;
    const float valueAtStop = box->value;
    world.RunFrames(60);
    EXPECT_EQ(steps, stepsAtStop);
    EXPECT_EQ(done, 0);
    EXPECT_FLOAT_EQ(box->value, valueAtStop);
    EXPECT_FALSE(killed.IsAlive());

    struct Case {
        const char* name;
        int passes;
        LoopMode mode;
        float delay;
        bool viaStop;
        float end;
    };
    // The end value depends on the loop: two back-and-forth passes finish where they began, at 2,
    // while an endless tween has no last pass and lands on 10. Ten frames are about 0.17 s, so the
    // case with a 5 s delay is ended before its start value was ever needed.
    const Case cases[] = {
        {"finish", 1, LoopMode::Restart, 0.f, false, 10.f},
        {"stop completing", 1, LoopMode::Restart, 0.f, true, 10.f},
        {"endless ends at its end value", -1, LoopMode::BackAndForth, 0.f, false, 10.f},
        {"even back-and-forth ends at its start", 2, LoopMode::BackAndForth, 0.f, false, 2.f},
        {"still in its delay", 1, LoopMode::Restart, 5.f, false, 10.f},
    };
    for (const Case& c : cases) {
        // Starting at 2 instead of 0 tells a return to the start apart from a value that was
        // reset.
        box->value = 2.f;
        done = 0;
        Tween t =
            TweenValue(box, 10.f, 1.f).Looping(c.passes, c.mode).WithDelay(c.delay).OnDone([&] { ++done; });
        world.RunFrames(10);
        if (c.viaStop)
            t.Stop(true);
        else
            t.Finish();
        EXPECT_FLOAT_EQ(box->value, c.end) << c.name;
        EXPECT_EQ(done, 1) << c.name;
        EXPECT_FALSE(t.IsAlive()) << c.name;
        // The handle is dead by now; both calls must leave the value and the completion count
        // alone.
        t.Finish();
        t.Stop(true);
        world.RunFrames(120);
        EXPECT_EQ(done, 1) << c.name;
        EXPECT_FLOAT_EQ(box->value, c.end) << c.name;
    }
}

TEST_F(TweenTest, DestroyedTargetStopsTheTweenSilently) {
    // The setter would read freed memory if it ran after the destruction.
    int done = 0;
    Tween t = TweenValue(box, 10.f, 1.f).OnDone([&] { ++done; });
    // A delayed call has no target of its own. BindTo ties it to box, so it dies with the object
    // although 20 of its 30 frames are still to come.
    Tween delayed = tween::CallAfter(0.5f, [&] { ++done; }).BindTo(box);
    world.RunFrames(10);
    const int writes = box->writes;
    Destroy(object);
    EXPECT_FALSE(t.IsAlive());  // at once, although the object lives to the end of the frame
    EXPECT_FALSE(delayed.IsAlive());
    // What a destruction hook would do: complete the tweens of the dying object. Nothing may run.
    tween::StopAll(box, true);
    t.Finish();
    EXPECT_EQ(box->writes, writes);
    world.RunFrames(120);
    EXPECT_EQ(done, 0);
    // Dead tweens must also leave the system's count, not merely stop running.
    EXPECT_EQ(TweenSystem::Current().tweenCount(), 0);
}

TEST_F(TweenTest, StopAllOfATargetLeavesOthersRunning) {
    GameObject* otherObject = CreateObject("other");
    Box* other = otherObject->AddComponent<Box>();
    int done = 0;
    TweenValue(box, 10.f, 1.f).OnDone([&] { ++done; });
    tween::Property(
        box, [this] { return box->color; }, [this](Color c) { box->color = c; }, Color::White(), 1.f)
        .OnDone([&] { ++done; });
    Tween onOther = TweenValue(other, 10.f, 1.f);
    world.RunFrames(10);

    // The result is the number of tweens stopped, here the float and the colour one. Passing true
    // completes them, so both values jump to their ends and both callbacks run inside this call.
    EXPECT_EQ(tween::StopAll(box, true), 2);
    EXPECT_EQ(done, 2);
    EXPECT_FLOAT_EQ(box->value, 10.f);
    EXPECT_EQ(box->color, Color::White());
    EXPECT_TRUE(onOther.IsAlive());

    // Without the flag the value stays where ten frames had brought it, about 1.67.
    EXPECT_EQ(tween::StopAll(other), 1);
    EXPECT_FALSE(onOther.IsAlive());
    EXPECT_LT(other->value, 10.f);
}

TEST_F(TweenTest, RealTimeTweensAndDelayedCallsIgnoreTheTimeScale) {
    Box* realTime = CreateObject("rt")->AddComponent<Box>();
    TweenValue(box, 1.f, 1.f);
    TweenValue(realTime, 1.f, 1.f).InRealTime();
    int calls = 0, scaledCalls = 0;
    // Real time is what a delayed call uses unless told otherwise; the false in the next call
    // makes it follow the time scale.
    tween::CallAfter(0.3f, [&] { ++calls; });
    tween::CallAfter(
        0.3f, [&] { ++scaledCalls; }, false);
    Time::SetTimeScale(0.f);
    world.RunFrames(17);
    EXPECT_EQ(calls, 0);
    world.RunFrames(1);  // 18 frames: 0.3 s of real time
    EXPECT_EQ(calls, 1);
    world.RunFrames(12);
    EXPECT_FLOAT_EQ(box->value, 0.f);
    EXPECT_NEAR(realTime->value, 0.5f, 1e-3f);
    Time::SetTimeScale(1.f);
    // The scaled call made no progress during the 30 frames at scale 0, so it needs the full 18
    // frames (0.3 s) from here.
    world.RunFrames(18);
    EXPECT_EQ(scaledCalls, 1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, ACompletionCanChainTheNextTweenOnTheSameTarget) {
    // Three 0.3 s steps, each started by the previous one's completion: 0.9 s in all.
    std::function<void(int)> step = [&](int n) {
        // n is captured by value below because the parameter is gone when the completion runs;
        // step is captured by reference and outlives the frames. The third tween gets no callback,
        // which ends the chain.
        Tween t = TweenValue(box, float(n), 0.3f);
        if (n < 3)
            t.OnDone([&, n] {
                EXPECT_EQ(tween::StopAll(box), 0);  // the finished one is gone already
                step(n + 1);
            });
    };
    step(1);
    // Three times 18 frames make 54, so 53 must fall short. A frame lost at either hand-over would
    // leave the value below 3 at frame 54.
    world.RunFrames(53);
    EXPECT_LT(box->value, 3.f);
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(box->value, 3.f);
}

TEST_F(TweenTest, CallbacksMayStopTweensAndStartManyMore) {
    // A step that stops its own tween, and a completion that grows the pool while the frame runs.
    Tween self;
    // self is declared first so that the callback can capture it by reference; the handle is
    // assigned before any frame calls the step.
    self = TweenValue(box, 1.f, 1.f).OnStep([&] { self.Stop(); });
    // Sized once and never resized, since the setters keep references to its elements.
    std::vector<float> sink(300, 0.f);
    tween::CallAfter(0.f, [&] {
        for (float& v : sink) tween::Value(0.f, 1.f, 0.1f, [&v](float x) { v = x; });
        tween::StopAll(box, true);
    });
    world.RunFrames(1);
    EXPECT_FALSE(self.IsAlive());
    // 0.1 s is 6 frames. All 300 tweens started in mid-frame must finish, which shows that none
    // was lost while the pool grew.
    world.RunFrames(6);
    for (float v : sink) ASSERT_FLOAT_EQ(v, 1.f);
}

TEST_F(TweenTest, CapacityGrowsPastItsReserveAndSaysSoOnce) {
    LogCapture log;
    tween::Reserve(2, 1);
    std::vector<float> values(5, 0.f);
    // Five tweens against a reserve of two, and below three sequences against one, exceed the
    // limit several times; each kind may still log only a single line.
    for (float& v : values) tween::Value(0.f, 1.f, 0.5f, [&v](float x) { v = x; });
    tween::NewSequence();
    tween::NewSequence();
    tween::NewSequence();
    EXPECT_EQ(log.Count("tween capacity of 2 exceeded; growing"), 1);
    EXPECT_EQ(log.Count("sequence capacity of 1 exceeded; growing"), 1);
    world.RunFrames(30);
    for (float v : values) EXPECT_FLOAT_EQ(v, 1.f);
}

TEST_F(TweenTest, PlainNumbersAndOtherValueTypes) {
    std::vector<float> seen;
    // Six frames must give exactly six setter calls, so none happens at creation. The first value
    // is already one sixth of the way, 2 + 2/6.
    tween::Value(2.f, 4.f, 0.1f, [&](float v) { seen.push_back(v); }).WithEase(Ease::Linear);
    Tween colour = tween::Property(
                       box, [this] { return box->color; }, [this](Color c) { box->color = c; },
                       Color(1.f, 0.f, 0.5f, 0.f), 1.f)
                       .WithEase(Ease::Linear);
    Tween turn = tween::Property(
                     box, [this] { return box->rotation; }, [this](Quat q) { box->rotation = q; },
                     AngleAxis(90.f, vec3::up), 1.f)
                     .WithEase(Ease::Linear);
    world.RunFrames(30);
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_NEAR(seen.front(), 2.f + 2.f / 6.f, 1e-4f);
    EXPECT_FLOAT_EQ(seen.back(), 4.f);
    EXPECT_NEAR(box->color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(box->color.g, 0.f, 1e-4f);
    EXPECT_NEAR(box->color.b, 0.25f, 1e-4f);
    EXPECT_NEAR(box->color.a, 0.5f, 1e-4f);
    // Compared by the angle between the rotations, as q and -q are the same rotation with
    // different components. Half of the 90 degree turn is 45.
    EXPECT_NEAR(Angle(box->rotation, AngleAxis(45.f, vec3::up)), 0.f, 0.1f);
    EXPECT_TRUE(colour.IsAlive() && turn.IsAlive());
}

}  // namespace
}  // namespace tween_test
