/*
 * Runs coroutines on a host component and checks when each step resumes as the World advances
 * frames. StartRoutine runs the body at once up to its first wait; RunFrames then resumes it when
 * the awaited frame, game time or real time arrives. Routines write progress through references to
 * test locals, so those locals must outlive the routine. Disabling, deactivating or destroying the
 * host ends its routines.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"

using namespace engine;

namespace {

class Host : public Component {};

// The World is declared before host because members initialise in order and CreateObject needs it.
class RoutineTest : public ::testing::Test {
protected:
    World world;
    Host* host = CreateObject("host")->AddComponent<Host>();
};

// Notes the frame count before and after each kind of wait, so the gaps between entries give the
// length of each wait.
Routine Steps(std::vector<int64_t>& seen) {
    seen.push_back(Time::FrameCount());
    co_await NextFrame{};
    seen.push_back(Time::FrameCount());
    co_await WaitFrames{2};
    seen.push_back(Time::FrameCount());
    co_await WaitSeconds{1.f};
    seen.push_back(Time::FrameCount());
}

TEST_F(RoutineTest, FirstStepIsSynchronousThenWaitsCountFramesAndSeconds) {
    std::vector<int64_t> seen;
    world.RunFrames(3);  // start mid-run at frame 3
    host->StartRoutine(Steps(seen));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], 3);
    world.RunFrames(70);
    // Started between frames 2 and 3: one frame on is frame 3, two more is 5, then one second.
    EXPECT_EQ(seen, (std::vector<int64_t>{3, 3, 5, 65}));
}

Routine Child(int& steps) {
    ++steps;
    co_await NextFrame{};
    ++steps;
}

Routine Parent(int& steps, bool& done) {
    co_await Child(steps);
    co_await Child(steps);
    done = true;
}

// The first child counts 1 at the start. In frame one it ends with 2, and the parent resumes in
// that same frame to start the second child, making 3. Frame two finishes that child with 4 and
// sets done.
TEST_F(RoutineTest, AwaitingARoutineRunsItToTheEndFirst) {
    int steps = 0;
    bool done = false;
    host->StartRoutine(Parent(steps, done));
    EXPECT_EQ(steps, 1);
    world.RunFrames(1);
    EXPECT_EQ(steps, 3);
    world.RunFrames(1);
    EXPECT_EQ(steps, 4);
    EXPECT_TRUE(done);
}

Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, RoutinesStopWithTheirHost) {
    struct Case {
        const char* name;
        void (*stop)(Host*);
    };
    const Case cases[] = {
        {"disabled", [](Host* h) { h->SetEnabled(false); }},
        {"deactivated", [](Host* h) { h->gameObject().SetActive(false); }},
        {"destroyed", [](Host* h) { Destroy(&h->gameObject()); }},
    };
    for (const Case& c : cases) {
        Host* h = CreateObject(c.name)->AddComponent<Host>();
        int ticks = 0;
        h->StartRoutine(Forever(ticks));
        world.RunFrames(2);
        // One tick comes from the synchronous start and one from each of two frames.
        EXPECT_EQ(ticks, 3) << c.name;
        c.stop(h);
        world.RunFrames(3);
        EXPECT_EQ(ticks, 3) << c.name;
    }
    // The count covers the whole World, so a stopped routine must also be removed, not just left
    // waiting.
    EXPECT_EQ(world.RoutineCount(), 0u);
}

Routine Realtime(bool& done) {
    co_await WaitSecondsRealtime{0.5f};
    done = true;
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTheTimeScale) {
    bool done = false;
    // Game time stands still from here, so a wait on WaitSeconds would not end. Half a real second
    // is 30 frames; 31 leaves one spare.
    Time::SetTimeScale(0.f);
    host->StartRoutine(Realtime(done));
    world.RunFrames(31);
    EXPECT_TRUE(done);
}

Routine SelfStop(Host* h, int& ticks) {
    ++ticks;
    co_await NextFrame{};
    ++ticks;
    // Destruction waits for the end of the frame, so the body still reaches its next wait. The
    // third increment is not reached.
    Destroy(&h->gameObject());
    co_await NextFrame{};
    ++ticks;
}

TEST_F(RoutineTest, DestroyingTheHostFromInsideStopsCleanly) {
    int ticks = 0;
    host->StartRoutine(SelfStop(host, ticks));
    world.RunFrames(4);
    EXPECT_EQ(ticks, 2);
}

}  // namespace
