/*
 * Checks how the junk sorter splits pieces into active and passive by weight class, and which
 * types it reports after an upgrade. Each test follows the order the sorter needs: create pieces,
 * run a frame so that they register, call Sort, then call OnUpgrade with the highest class
 * allowed. Results are read from the pieces themselves and from the sorter's list of newly
 * activated types.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/collection/JunkSorter.h"
#include "game/collection/junk_fixture.h"

using game::CollactableCube;
using game::JunkSorter;

namespace {

class JunkSorterTest : public gametest::JunkTest {
protected:
    // Layer, collector flag and material must all agree. A piece switched halfway is therefore
    // neither active nor passive, which is why tests check both predicates.
    bool IsActive(const CollactableCube* c) const {
        return c->gameObject().layer() == CollactableCube::ActiveJunkLayer && !c->invisibleForCollectors &&
               c->_meshRenderers[0]->sharedMaterial() == resource->TrashActiveMaterial();
    }
    bool IsPassive(const CollactableCube* c) const {
        return c->gameObject().layer() == CollactableCube::PassiveJunkLayer && c->invisibleForCollectors &&
               c->_meshRenderers[0]->sharedMaterial() == resource->TrashPassiveMaterial();
    }
    // Keeps the sorter's order, so comparisons with an expected list check the order of the types
    // as well as their presence.
    static std::vector<int> Types() {
        std::vector<int> out;
        for (CollactableCube* c : JunkSorter::GetActivatedJunkTypes()) out.push_back(c->ID());
        return out;
    }
};

// Classes are whole kilograms and a class boundary is inclusive.
TEST_F(JunkSorterTest, WeightClassesUpToTheMaximumBecomeActive) {
    struct Case {
        float weight;
        int maxWeight;
        bool active;
    };
    // The fraction is dropped before comparing: 5.9 kg is class 5 and passes a maximum of 5 but
    // not 4, and 0.4 kg is class 0 and passes even a maximum of 0.
    const Case cases[] = {{5.9f, 5, true},   {5.9f, 4, false}, {20.99f, 20, true},
                          {21.f, 20, false}, {0.4f, 0, true},  {12.f, 11, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.weight << " kg, max " << c.maxWeight);
        ClearSorter();
        CollactableCube* piece = Junk(c.weight, 1, 7);
        Frames(1);
        JunkSorter::Sort();
        JunkSorter::OnUpgrade(c.maxWeight);
        EXPECT_EQ(IsActive(piece), c.active);
        EXPECT_EQ(IsPassive(piece), !c.active);
        // The frame after Destroy lets the piece go before the next case starts from a cleared
        // sorter.
        engine::Destroy(&piece->gameObject());
        Frames(1);
    }
}

// Each upgrade reports only the types it newly unlocked, one piece per type, the first met.
TEST_F(JunkSorterTest, UpgradesReportOnlyNewlyUnlockedTypes) {
    CollactableCube* heavyA = Junk(15.f, 3, 1);
    CollactableCube* light = Junk(2.f, 1, 2);
    CollactableCube* heavyB = Junk(18.f, 3, 3);
    CollactableCube* medium = Junk(9.5f, 2, 4);
    CollactableCube* lightToo = Junk(3.f, 2, 5);
    CollactableCube* tooHeavy = Junk(30.f, 4, 6);
    Frames(1);
    JunkSorter::Sort();

    JunkSorter::OnUpgrade(10);
    // Classes 2, 9 and 3 are unlocked, in the order they were registered. The 3 kg piece becomes
    // active too but isn't reported, since type 2 is already represented.
    EXPECT_EQ(Types(), (std::vector<int>{1, 2}));
    // Type 2 appears in class 9 and class 3; class 9's key was met first.
    EXPECT_EQ(JunkSorter::GetActivatedJunkTypes()[1], medium);
    EXPECT_TRUE(IsActive(light) && IsActive(medium) && IsActive(lightToo));
    EXPECT_TRUE(IsPassive(heavyA) && IsPassive(heavyB) && IsPassive(tooHeavy));

    // Classes 15 and 18 open now and share type 3, so one entry is expected. Types 1 and 2 are
    // gone from the list: each upgrade replaces it instead of adding to it.
    JunkSorter::OnUpgrade(20);
    EXPECT_EQ(Types(), (std::vector<int>{3}));
    EXPECT_EQ(JunkSorter::GetActivatedJunkTypes()[0], heavyA);
    EXPECT_TRUE(IsActive(heavyA) && IsActive(heavyB) && IsPassive(tooHeavy));

    JunkSorter::OnUpgrade(20);
    EXPECT_TRUE(Types().empty());
    EXPECT_TRUE(IsActive(light) && IsPassive(tooHeavy));
}

// Pieces registered for the day but gone with their scene are skipped, not touched.
TEST_F(JunkSorterTest, PiecesDestroyedBeforeSortingAreSkipped) {
    CollactableCube* kept = Junk(4.f, 1, 1);
    CollactableCube* gone = Junk(4.f, 2, 2);
    Frames(1);
    // The piece has registered in the frame before, so the sorter still knows of it when it is
    // destroyed; type 2 must then be missing from the report.
    engine::Destroy(&gone->gameObject());
    Frames(1);
    JunkSorter::Sort();
    JunkSorter::OnUpgrade(10);
    EXPECT_TRUE(IsActive(kept));
    EXPECT_EQ(Types(), (std::vector<int>{1}));
}

}  // namespace
