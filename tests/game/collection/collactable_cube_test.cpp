#include <gtest/gtest.h>

#include "engine/platform/prefs.h"
#include "game/collection/CollactableCube.h"
#include "game/collection/junk_fixture.h"
#include "game/common/FinalProductCounter.h"
#include "game/common/LevelProgress.h"

using game::CollactableCube;
using game::JunkSorter;
using game::LevelProgress;

namespace {

class CollactableCubeTest : public gametest::JunkTest {};

class MagnetStub : public engine::Component, public game::ICollector {
public:
    engine::Transform& GetTransform() override { return transform(); }
    engine::BoxCollider* GetCollider() override { return box.Get(); }
    engine::Handle<engine::BoxCollider> box;
};

// What a piece does on its first frame, by identifier and saved key.
TEST_F(CollactableCubeTest, RegistrationByIdentifierAndSavedKey) {
    engine::Prefs::SetInt("1057", 1);
    engine::Prefs::SetInt("1058", 2);  // anything but 1 is still in the yard
    CollactableCube* untracked = Junk(3.f, 1, 0);
    CollactableCube* delivered = Junk(5.f, 1, 1057);
    CollactableCube* lying = Junk(7.f, 1, 1058);
    engine::Handle<CollactableCube> deliveredHandle(delivered);
    Frames(1);

    EXPECT_FALSE(deliveredHandle);
    EXPECT_TRUE(untracked->Alive() && lying->Alive());
    EXPECT_EQ(JunkSorter::JunkCount(), 1u);  // only the tracked piece that is still there
    LevelProgress::OnCollected(0.f, false);
    EXPECT_FLOAT_EQ(LevelProgress::Progress(), 5.f / 15.f);
}

// A pull starts once; its callback runs once, before the piece counts as collected.
TEST_F(CollactableCubeTest, CollectStartsOnePullAndCallsBackBeforeMarkingCollected) {
    engine::GameObject* magnetObj = engine::CreateObject("Magnet");
    magnetObj->transform().SetPosition({0.f, 3.f, 0.f});
    auto* magnet = magnetObj->AddComponent<MagnetStub>();
    magnet->box = magnetObj->AddComponent<engine::BoxCollider>(engine::Vec3{1.f}, engine::Vec3{0.f}, true);
    CollactableCube* piece = Junk(2.f, 1, 9, {4.f, 0.f, 0.f});
    Frames(1);
    JunkSorter::Sort();
    JunkSorter::OnUpgrade(10);

    int calls = 0;
    bool collectedDuringCallback = true;
    piece->Collect(*magnet, [&](game::ICollectable& item) {
        ++calls;
        collectedDuringCallback = item.Collected();
    });
    piece->Collect(*magnet, [&](game::ICollectable&) { calls += 100; });
    EXPECT_TRUE(piece->PreperedToCollect());
    EXPECT_EQ(piece->transform().parent(), &magnetObj->transform());
    Seconds(0.3f);

    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(collectedDuringCallback);
    EXPECT_TRUE(piece->Collected());
    EXPECT_EQ(piece->gameObject().layer(), CollactableCube::IgnoreMagnetTriggerLayer);
    EXPECT_TRUE(magnet->box->bounds().Contains(piece->transform().position()));
}

// Delivery saves the piece at once; the press, the sink and the shredder's queue follow.
TEST_F(CollactableCubeTest, DeliveryIsSavedAtDropAndTheShredderGetsThePieceAfterItsSink) {
    Station station = MakeStation();
    station.shredder->scrapContainerDelay = 1000.f;  // stays busy with the piece once it has it
    CollactableCube* piece = Junk(5.9f, 4, 2001);
    CollactableCube* other = Junk(10.f, 1, 2002);
    engine::Handle<CollactableCube> handle(piece);
    Frames(1);
    EXPECT_EQ(JunkSorter::JunkCount(), 2u);

    piece->Drop(*station.press);
    EXPECT_EQ(engine::Prefs::GetInt("2001", 0), 1);
    EXPECT_EQ(game::FinalProductCounter::Count(), 5);
    EXPECT_EQ(JunkSorter::JunkCount(), 1u);
    EXPECT_FLOAT_EQ(LevelProgress::Progress(), 5.9f / 15.9f);
    EXPECT_TRUE(piece->invisibleForCollectors);
    EXPECT_EQ(piece->transform().parent(), &station.press->transform());

    Seconds(1.1f);  // the fall takes at most 1 s
    EXPECT_TRUE(piece->grindStarted);
    EXPECT_TRUE(station.shredder->allCollectedScrapParameters.empty());
    Seconds(5.1f);  // the sink at most 5 s
    EXPECT_FALSE(handle);
    EXPECT_FALSE(station.shredder->queueIsEmpty);
    (void)other;
}

// A piece on the magnet when the game stops is not saved; one in the press is, and its value is paid
// at the next start.
TEST_F(CollactableCubeTest, RestartAfterDeliveryKeepsThePieceGoneAndPaysItsValue) {
    Station station = MakeStation();
    engine::GameObject* magnetObj = engine::CreateObject("Magnet");
    magnetObj->transform().SetPosition({0.f, 3.f, -20.f});
    auto* magnet = magnetObj->AddComponent<MagnetStub>();
    magnet->box = magnetObj->AddComponent<engine::BoxCollider>(engine::Vec3{1.f}, engine::Vec3{0.f}, true);
    CollactableCube* delivered = Junk(5.9f, 4, 3001);
    CollactableCube* carried = Junk(8.f, 4, 3002);
    Frames(1);
    JunkSorter::Sort();
    JunkSorter::OnUpgrade(10);
    carried->Collect(*magnet, nullptr);
    Seconds(0.3f);
    ASSERT_TRUE(carried->Collected());
    EXPECT_FALSE(engine::Prefs::HasKey("3002"));  // picked up is not delivered
    delivered->Drop(*station.press);
    Frames(2);

    // The next start, on the same store: a new world built from the same content.
    engine::World restarted;
    LevelProgress::Reset();
    ClearSorter();
    game::GameManager* gm = nullptr;
    {
        engine::BuildScope scope;
        gm = engine::CreateObject("GameManager")->AddComponent<game::GameManager>();
    }
    EXPECT_EQ(gm->Money(), 50);
    EXPECT_EQ(game::FinalProductCounter::Count(), 0);

    engine::Handle<CollactableCube> again(Junk(5.9f, 4, 3001));
    Junk(8.f, 4, 3002);
    Frames(1);
    EXPECT_FALSE(again);
    EXPECT_EQ(JunkSorter::JunkCount(), 1u);
    EXPECT_FLOAT_EQ(LevelProgress::Progress(), 5.9f / 13.9f);
}

}  // namespace
