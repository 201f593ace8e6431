/*
 * Feeds hand-made junk records to JunkCounter and checks the weights it adds up, the lines it logs
 * and the pieces it removes.
 */
#include <gtest/gtest.h>

#include "game/game_fixture.h"
#include "game/progression/JunkCounter.h"

using game::JunkCounter;
using game::JunkPieceRecord;

namespace {

class JunkCounterTest : public gametest::GameTest {};

TEST_F(JunkCounterTest, CountsWeightInAllAndPerTypeAscending) {
    std::vector<JunkPieceRecord> junk{
        {7, 1, 2.5f, {0.f, 0.f, 0.f}}, {3, 2, 1.f, {0.f, 0.f, 0.f}}, {7, 3, 4.f, {0.f, 0.f, 0.f}}};
    // Starting at -1 shows that the results are overwritten, not added to: 2.5 + 1 + 4 = 7.5.
    float weight = -1.f;
    int count = -1;
    JunkCounter::CalculateWeight(junk, weight, count);
    EXPECT_EQ(weight, 7.5f);
    EXPECT_EQ(count, 3);
    JunkCounter::CalculateWeightByType(junk);
    std::vector<std::string> expected{"id - 3,  wight - 1", "id - 7,  wight - 6.5"};
    EXPECT_EQ(log.Lines(), expected);
}

TEST_F(JunkCounterTest, FallenPiecesAreThoseBelowMinusOne) {
    std::vector<JunkPieceRecord> junk{
        {1, 1, 1.f, {0.f, -1.f, 0.f}}, {1, 2, 1.f, {0.f, -1.01f, 0.f}}, {1, 3, 1.f, {0.f, -30.f, 0.f}}};
    // The list itself shrinks, and the piece at exactly -1 stays in it.
    EXPECT_EQ(JunkCounter::DestroyFallenObjects(junk), 2);
    ASSERT_EQ(junk.size(), 1u);
    EXPECT_EQ(junk[0].identifier, 1);
    EXPECT_TRUE(log.Contains("DestroyFallenObjects 2"));
}

}  // namespace
