// Display frames turned into game frames: the same count of game frames in the same real time at any
// display rate, a blend that says how far into the next one real time has run, and a cap on stalls.
#include "engine/core/frame_clock.h"

#include <gtest/gtest.h>

using engine::FrameClock;

namespace {

TEST(FrameClock, EveryDisplayRateStepsSixtyGameFramesASecond) {
    for (int hz : {30, 50, 60, 75, 144, 240}) {
        FrameClock clock;
        int frames = 0, most = 0;
        for (int i = 0; i < hz * 10; ++i) {
            int due = clock.Advance(1.0 / hz);
            frames += due;
            most = std::max(most, due);
            EXPECT_GE(clock.blend(), 0.f);
            EXPECT_LT(clock.blend(), 1.f);
        }
        EXPECT_EQ(frames, 600) << hz << " Hz";
        EXPECT_EQ(most, (60 + hz - 1) / hz) << hz << " Hz: never a burst";
    }
}

TEST(FrameClock, AStallStepsAtMostTheCapAndOwesNothingAfter) {
    FrameClock clock;
    EXPECT_EQ(clock.Advance(0.5 / 60.0), 0);
    EXPECT_NEAR(clock.blend(), 0.5f, 1e-5f);
    EXPECT_EQ(clock.Advance(3.0), FrameClock::kMaxFramesPerDraw);
    EXPECT_EQ(clock.blend(), 0.f);
    EXPECT_EQ(clock.Advance(1.0 / 60.0), 1);
    EXPECT_EQ(clock.Advance(-1.0), 0) << "a clock that went back owes nothing";
    clock.Advance(0.9 / 60.0);
    clock.Reset();
    EXPECT_EQ(clock.Advance(0.2 / 60.0), 0) << "a reset forgets what was owed";
}

}  // namespace
