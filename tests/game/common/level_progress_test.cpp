/*
 * Checks how junk weight turns into a progress fraction and a completion event. Tests register
 * weight with AddToJunkCounter, report pieces through OnCollected and listen to the two static
 * events. The flag given to OnCollected decides whether progress is recalculated at once or left
 * to the next read. The last test covers the separate product counter, which is kept in Prefs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/common/FinalProductCounter.h"
#include "game/common/LevelProgress.h"
#include "game/game_fixture.h"

using game::LevelProgress;

namespace {

class LevelProgressTest : public gametest::GameTest {};

TEST_F(LevelProgressTest, CompletesOnceOnlyAboveTheCheckpoint) {
    int completions = 0;
    std::vector<float> updates;
    LevelProgress::onProgressComplete.AddListener([&] { ++completions; });
    LevelProgress::onProgressUpdate.AddListener([&](float p) { updates.push_back(p); });
    for (float w : {10.f, 20.f, 70.f}) LevelProgress::AddToJunkCounter(w);
    EXPECT_TRUE(updates.empty()) << "registering weight must not recalculate";

    struct Step {
        float weight;
        float progress;
        int completions;
    };
    // The registered total is 100, so 70 gives 0.7, 20 more gives 0.9 and the last 10 gives 1.
    // Completion must stay silent at 0.9.
    for (Step s : {Step{70.f, 0.7f, 0}, Step{20.f, 0.9f, 0}, Step{10.f, 1.f, 1}}) {
        LevelProgress::OnCollected(s.weight, true);
        EXPECT_NEAR(updates.back(), s.progress, 1e-6f);
        EXPECT_EQ(completions, s.completions) << "after " << s.weight;
    }
    // Another read at full progress recalculates but must not announce completion a second time.
    LevelProgress::Progress();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(LevelProgress::IsComplete());
}

TEST_F(LevelProgressTest, ReadsRecalculateAndTellListenersEachTime) {
    std::vector<float> updates;
    LevelProgress::onProgressUpdate.AddListener([&](float p) { updates.push_back(p); });
    LevelProgress::AddToJunkCounter(3.f);
    LevelProgress::OnCollected(2.f, false);
    EXPECT_TRUE(updates.empty());
    // 2 of 3 is 66.67 percent, so the expected 66 means the fraction is cut off, not rounded.
    EXPECT_EQ(LevelProgress::ProgressPrecent(), 66);
    LevelProgress::Progress();
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[0], updates[1]);
}

TEST_F(LevelProgressTest, NoRegisteredWeightIsZeroAndNeverCompletes) {
    int completions = 0;
    LevelProgress::onProgressComplete.AddListener([&] { ++completions; });
    LevelProgress::OnCollected(5.f, true);  // a piece pressed between a reset and the next day's junk
    // With a registered total of zero the result must be exactly 0, not the infinity that 5 / 0
    // would give.
    EXPECT_EQ(LevelProgress::Progress(), 0.f);
    EXPECT_EQ(LevelProgress::ProgressPrecent(), 0);
    EXPECT_FALSE(LevelProgress::IsComplete());
    EXPECT_EQ(completions, 0);
}

TEST_F(LevelProgressTest, ResetKeepsListenersForTheNextDay) {
    int completions = 0;
    LevelProgress::onProgressComplete.AddListener([&] { ++completions; });
    LevelProgress::AddToJunkCounter(1.f);
    LevelProgress::OnCollected(1.f, true);
    LevelProgress::Reset();
    EXPECT_FALSE(LevelProgress::IsComplete());
    LevelProgress::AddToJunkCounter(2.f);
    LevelProgress::OnCollected(2.f, true);
    // The listener was added once, before Reset, so a count of 2 shows that it survived.
    EXPECT_EQ(completions, 2);
}

TEST_F(LevelProgressTest, ProductCounterHasNoLowerBound) {
    EXPECT_EQ(game::FinalProductCounter::Count(), 0);
    game::FinalProductCounter::UpdateCounter(3);
    game::FinalProductCounter::UpdateCounter(-5);
    // 3 - 5 is stored as -2 and not held at zero.
    EXPECT_EQ(engine::Prefs::GetInt("FinalProductCounter"), -2);
    game::FinalProductCounter::Reset();
    EXPECT_EQ(game::FinalProductCounter::Count(), 0);
}

}  // namespace
