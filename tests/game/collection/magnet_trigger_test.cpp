#include <gtest/gtest.h>

#include <vector>

#include "game/collection/MagnetTrigger.h"
#include "game/collection/junk_fixture.h"

using game::CollactableCube;
using game::JunkSorter;

namespace {

// The magnet is moved by its transform over pieces lying in a row, far enough apart that its 2 m box
// meets one at a time.
class MagnetTriggerTest : public gametest::JunkTest {
protected:
    std::vector<CollactableCube*> Row(int n, float kg, float spacing = 4.f) {
        std::vector<CollactableCube*> out;
        for (int i = 0; i < n; ++i) out.push_back(Junk(kg, 1, 100 + i, {spacing * float(i + 1), 0.f, 0.f}));
        Frames(1);
        JunkSorter::Sort();
        JunkSorter::OnUpgrade(1000);
        return out;
    }
    // Visits each piece for one physics step's worth of frames, quicker than a pull.
    void Sweep(Crane& c, const std::vector<CollactableCube*>& pieces, float spacing = 4.f) {
        for (size_t i = 0; i < pieces.size(); ++i) {
            c.magnet->transform().SetPosition({spacing * float(i + 1), 0.f, 0.f});
            Frames(2);
        }
    }
};

TEST_F(MagnetTriggerTest, ThreeOfFourThirtyKiloPiecesFitAHundredKiloLimit) {
    Crane c = MakeCrane(100.f, {-10.f, 0.f, 0.f});
    std::vector<CollactableCube*> pieces = Row(4, 30.f);
    Sweep(c, pieces);  // 8 frames: the first pull (0.2 s) has not arrived when the fourth is met
    EXPECT_TRUE(c.magnet->allCollectedItems.empty());
    EXPECT_TRUE(pieces[2]->PreperedToCollect());
    EXPECT_FALSE(pieces[3]->PreperedToCollect());
    EXPECT_EQ(pieces[3]->transform().parent(), nullptr);
    Seconds(0.3f);
    EXPECT_EQ(c.magnet->allCollectedItems.size(), 3u);
    EXPECT_FLOAT_EQ(c.model->currentWeight, 90.f);
    EXPECT_TRUE(c.magnet->enableMagnet);
}

// A piece that brings the load exactly to the limit switches the magnet off; nothing more is pulled.
TEST_F(MagnetTriggerTest, ReachingTheLimitSwitchesTheMagnetOff) {
    Crane c = MakeCrane(50.f, {-10.f, 0.f, 0.f});
    std::vector<CollactableCube*> pieces = Row(3, 25.f);
    Sweep(c, {pieces[0], pieces[1]});
    Seconds(0.3f);
    EXPECT_TRUE(c.model->Overload());
    EXPECT_FALSE(c.magnet->enableMagnet);
    c.magnet->transform().SetPosition({12.f, 0.f, 0.f});
    Seconds(0.3f);
    EXPECT_FALSE(pieces[2]->PreperedToCollect());
    EXPECT_EQ(c.magnet->allCollectedItems.size(), 2u);
}

// A piece that leaves the volume during its pull and comes back is pulled once.
TEST_F(MagnetTriggerTest, APieceEnteringTwiceIsPulledOnce) {
    Crane c = MakeCrane(100.f, {4.f, 0.f, 0.f});
    std::vector<CollactableCube*> pieces = Row(1, 10.f);
    Frames(2);
    c.magnet->transform().SetPosition({-10.f, 0.f, 0.f});
    Frames(2);
    c.magnet->transform().SetPosition({4.f, 0.f, 0.f});
    Seconds(0.4f);
    EXPECT_EQ(c.magnet->allCollectedItems.size(), 1u);
    EXPECT_FLOAT_EQ(c.model->activatedItemWeight, 10.f);
    EXPECT_FLOAT_EQ(c.model->currentWeight, 10.f);
}

// Unloading hands 50 pieces a frame to the press; the list empties on the frame after the last batch.
TEST_F(MagnetTriggerTest, UnloadingDropsFiftyPiecesAFrame) {
    struct Case {
        int pieces;
        std::vector<int> dropped;  // per frame, the frame of the call first
        const char* line;
    };
    const Case cases[] = {
        {120, {50, 50, 20}, "120 120 3"}, {100, {50, 50, 0}, "100 100 3"}, {0, {0}, "0 0 1"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.pieces);
        ClearSorter();
        Crane c = MakeCrane(1e6f, {-50.f, 0.f, 0.f});
        Station s = MakeStation();
        std::vector<CollactableCube*> all;
        for (int i = 0; i < k.pieces; ++i) {
            CollactableCube* p = Junk(1.f, 1, 1000 * k.pieces + i);  // delivered keys must not repeat
            c.magnet->allCollectedItems.emplace_back(p);
            all.push_back(p);
        }
        c.magnet->MagnetOff();
        Frames(1);
        auto droppedSoFar = [&] {
            int n = 0;
            for (CollactableCube* p : all) n += p->invisibleForCollectors ? 1 : 0;
            return n;
        };
        log.Clear();
        c.magnet->DropInPress(*s.press);
        EXPECT_TRUE(log.Contains(k.line));
        int total = 0;
        for (size_t f = 0; f < k.dropped.size(); ++f) {
            total += k.dropped[f];
            EXPECT_EQ(droppedSoFar(), total) << "frame " << f;
            EXPECT_EQ(c.magnet->allCollectedItems.size(), size_t(k.pieces));
            EXPECT_FALSE(c.magnet->enableMagnet);
            Frames(1);
        }
        EXPECT_TRUE(c.magnet->allCollectedItems.empty());
        EXPECT_TRUE(c.magnet->enableMagnet);
        engine::Destroy(&c.magnet->gameObject());
        Frames(1);
    }
}

// The load is emptied at once; a piece still on its way arrives after and counts towards the new
// load, and stays on the magnet even when it arrives while the unloading runs.
TEST_F(MagnetTriggerTest, APiecePulledDuringUnloadingCountsTowardsTheNewLoad) {
    Crane c = MakeCrane(100.f, {-10.f, 0.f, 0.f});
    Station s = MakeStation();
    for (int i = 0; i < 120; ++i) c.magnet->allCollectedItems.emplace_back(Junk(0.5f, 1, 7000 + i));
    std::vector<CollactableCube*> late = Row(1, 20.f);
    // The pull's 0.2 s end on the 13th frame after this; the unloading below runs frames 11 to 14.
    c.magnet->OnTriggerEnter(*late[0]->GetComponent<engine::BoxCollider>());
    Frames(11);
    c.magnet->DropInPress(*s.press);
    EXPECT_FLOAT_EQ(c.model->activatedItemWeight, 0.f);
    Frames(2);
    EXPECT_TRUE(late[0]->Collected());
    EXPECT_FLOAT_EQ(c.model->currentWeight, 20.f);
    Frames(1);
    ASSERT_EQ(c.magnet->allCollectedItems.size(), 1u);
    EXPECT_EQ(c.magnet->allCollectedItems[0].Get(), late[0]);
}

// A piece whose pull outlives its load's unloading and that no longer fits the new load goes back
// where it lay, free to be pulled again, instead of hanging on the magnet for good.
TEST_F(MagnetTriggerTest, APieceRefusedOnArrivalGoesBackToTheYard) {
    Crane c = MakeCrane(100.f, {-10.f, 0.f, 0.f});
    Station s = MakeStation();
    std::vector<CollactableCube*> late = Row(1, 20.f);
    engine::Transform* yard = late[0]->transform().parent();
    const engine::Vec3 lay = late[0]->transform().position();
    const int layer = late[0]->gameObject().layer();
    c.magnet->transform().SetPosition(lay);
    c.magnet->OnTriggerEnter(*late[0]->GetComponent<engine::BoxCollider>());
    Frames(2);
    c.magnet->DropInPress(*s.press);
    c.model->AddNewItem(*Junk(90.f, 1, 9000));  // the new load leaves no room for 20 kg
    Frames(15);
    EXPECT_FALSE(late[0]->Collected());
    EXPECT_FALSE(late[0]->PreperedToCollect());
    EXPECT_EQ(late[0]->transform().parent(), yard);
    EXPECT_LT(engine::Distance(late[0]->transform().position(), lay), 1e-4f);
    EXPECT_EQ(late[0]->gameObject().layer(), layer);
    for (auto& ref : c.magnet->allCollectedItems) EXPECT_NE(ref.Get(), late[0]);

    c.model->Reset();
    c.magnet->OnTriggerEnter(*late[0]->GetComponent<engine::BoxCollider>());
    Frames(15);
    EXPECT_TRUE(late[0]->Collected()) << "collectable again";
    EXPECT_EQ(late[0]->transform().parent(), &c.magnet->transform());
}

}  // namespace
