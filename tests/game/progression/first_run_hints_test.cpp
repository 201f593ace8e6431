// The first run's hints on the real content: each comes at its moment, leaves when its action is
// done, and never returns; a store that has played before shows none.
#include <gtest/gtest.h>

#include "game/collection/CollactableCube.h"
#include "game/collection/CraneModel.h"
#include "game/common/LevelProgress.h"
#include "game/production/Shredder.h"
#include "game/progression/FirstRunHints.h"
#include "game/progression/LevelController.h"
#include "game/progression/LocationSettings.h"
#include "game/ui/HintUI.h"
#include "game/upgrades/upgrade_fixture.h"
#include "game/vehicles/ArrowIndicator.h"
#include "game/vehicles/Crane.h"
#include "game/vehicles/Player.h"

namespace {

using game::Hint;

// Drives the hints through game calls rather than by steering, and reads the outcome in three
// places: the current hint, the strip on screen and the saved mask.
class FirstRunHintsTest : public gametest::UpgradeTest {
protected:
    game::FirstRunHints* Hints() const { return game::FirstRunHints::Instance.Get(); }
    game::HintUI* Strip() const { return engine::World::Current().FindObjectOfType<game::HintUI>(true); }
    std::optional<Hint> Current() const { return Hints()->Current(); }
    // One bit per finished hint: 1 for DriveUnderJunk, 2 for UnloadAtShredder, 4 for BuyUpgrade
    // and 8 for NextDay. The default of -1 means that nothing has been saved, which differs from
    // 0, a first run with nothing done yet.
    int SavedMask() const { return engine::Prefs::GetInt("firstRunHints", -1); }
    game::Crane* Crane() const { return game::Resource::Instance->Player()->currentCrane.Get(); }
    // Whatever liftable piece of the day, hung on the magnet.
    void LiftAPiece() {
        // Takes the first piece found on the active layer and puts it straight on the magnet. With
        // no such piece nothing is lifted, and the caller's next expectation fails. The frame
        // afterwards lets the hints notice the load.
        for (auto* c : engine::World::Current().FindObjectsOfType<game::CollactableCube>())
            if (c->gameObject().layer() == game::CollactableCube::ActiveJunkLayer) {
                Crane()->CraneModel()->AddNewItem(*c);
                break;
            }
        Frames(1);
    }
};

TEST_F(FirstRunHintsTest, EachHintComesAtItsMomentAndLeavesWhenDone) {
    Start(0, 0);
    ASSERT_TRUE(Hints());
    EXPECT_EQ(SavedMask(), 0) << "a first run begins keeping its progress";
    EXPECT_EQ(Current(), Hint::DriveUnderJunk);
    Seconds(0.4f);
    game::HintUI* strip = Strip();
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->label->text(), "Drive under the junk: the magnet lifts it");
    EXPECT_FLOAT_EQ(strip->group->alpha(), 1.f);

    LiftAPiece();
    EXPECT_EQ(Current(), Hint::UnloadAtShredder);
    EXPECT_EQ(SavedMask(), 1);
    const auto& arrows = game::Resource::Instance->Player()->arrowIndicator->pointToQueue();
    auto* shredder = game::LevelController::Instance->LocationSettings()->Shredder().Get();
    ASSERT_TRUE(arrows.count(0));
    EXPECT_EQ(arrows.at(0).Point(), &shredder->transform()) << "the arrow shows the way with the first load";

    // Dropped in: the press has its weight and the magnet is empty.
    Crane()->CraneModel()->Reset();
    game::LevelProgress::OnCollected(1.f, true);
    Frames(1);
    EXPECT_EQ(Current(), std::nullopt) << "nothing to say until the first level is affordable";
    EXPECT_EQ(SavedMask(), 3);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(strip->group->alpha(), 0.f);

    // Adds just the price of level 1, the level bought at the end of this test, so the hint has to
    // come as soon as the upgrade can be paid for.
    game::GameManager::Instance->GetMoney(zone->magnetUpgrades[1].Price());
    Frames(1);
    EXPECT_EQ(Current(), Hint::BuyUpgrade);
    // The day done meanwhile: its button is the more urgent; the pad's turn comes again after.
    game::LevelProgress::OnCollected(100000.f, true);
    Frames(1);
    EXPECT_EQ(Current(), Hint::NextDay);
    PressL();
    EXPECT_EQ(Current(), std::nullopt);
    // 11 is 1 + 2 + 8. The bit for BuyUpgrade is still clear although that hint was on screen,
    // because a hint is finished by doing its action and not by being shown. That is why it can
    // return below.
    EXPECT_EQ(SavedMask(), 11);
    Seconds(17.5f);
    Tap({640.f, 500.f});
    EXPECT_EQ(Current(), Hint::BuyUpgrade);
    DriveOnto();
    TapButton();
    Frames(1);
    EXPECT_EQ(zone->magnetUpgradeIndex, 1);
    EXPECT_EQ(Current(), std::nullopt);
    EXPECT_EQ(SavedMask(), 15);
}

// A saved mask is kept as it is, whatever else the store says. Only when it is absent does
// "_recordedLevel" decide: with a day on record all four bits are set at once, 1 + 2 + 4 + 8 = 15,
// and otherwise the mask starts at 0.
TEST_F(FirstRunHintsTest, TheStoreDecidesWhereTheLessonsStand) {
    struct Case {
        const char* what;
        int mask;           // "firstRunHints" before, -1 absent
        bool playedBefore;  // a day has started on this store
        int expectedMask;
        std::optional<Hint> first;
    };
    const Case cases[] = {
        {"a fresh install", -1, false, 0, Hint::DriveUnderJunk},
        {"a store from before the hints", -1, true, 15, std::nullopt},
        {"a first run under way", 3, true, 3, std::nullopt},
        {"every hint done", 15, false, 15, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The order matters: a new store, then a world of the case's own, then the saved values,
        // and only then Start, which must already find them.
        engine::Prefs::Use(nullptr);
        engine::World w;
        if (c.mask >= 0) engine::Prefs::SetInt("firstRunHints", c.mask);
        if (c.playedBefore) engine::Prefs::SetInt("_recordedLevel", 1);
        Start(0, 0);
        EXPECT_EQ(SavedMask(), c.expectedMask);
        EXPECT_EQ(Current(), c.first);
        game::GameManager::Instance->GetMoney(100000);
        Frames(1);
        // Bit 4 decides. Masks 0 and 3 leave it clear, so the money brings up BuyUpgrade, even
        // ahead of DriveUnderJunk on a fresh install; 15 has it set, so no hint comes.
        EXPECT_EQ(Current(), c.expectedMask & 4 ? std::nullopt : std::optional<Hint>(Hint::BuyUpgrade));
    }
}

}  // namespace
