// The upgrade pad on the real content: the offer, purchases, the series end, the tutorial arrow and
// the level applied again after a day change.
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/canvas_group.h"
#include "game/collection/CollactableCube.h"
#include "game/progression/LevelController.h"
#include "game/progression/LocationSettings.h"
#include "game/ui/DayCompletePanel.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/SceneLoadingPanel.h"
#include "game/ui/StartPanel.h"
#include "game/upgrades/upgrade_fixture.h"
#include "game/vehicles/ArrowIndicator.h"
#include "game/vehicles/Player.h"

namespace {

using game::CollactableCube;

// Short readings of the player, the saved level, the button and the arrow. They go through the
// pointers that Start sets, so after a second Start in a new world they describe the new scene.
class UpgradeZoneTest : public gametest::UpgradeTest {
protected:
    game::Player* Player() const { return game::Resource::Instance->Player(); }
    // -1 stands for a level that was never written, which keeps "nothing saved" apart from a saved
    // level 0.
    int Saved() const { return engine::Prefs::GetInt("magnetUpgradeIndex", -1); }
    bool Interactable() const { return element->btnUpgrade->interactable(); }
    // The arrow's request of priority 1, pointing at the pad, in the pad's colour.
    bool ArrowOnPad() const {
        // The queue is keyed by priority, so the pad's request is looked up under 1 whether it is
        // the one being shown or still waiting. Target and colour are compared too, because
        // another request could hold the same priority.
        const auto& queue = Player()->arrowIndicator->pointToQueue();
        auto it = queue.find(1);
        return it != queue.end() && it->second.Point() == &zone->transform() &&
               it->second.Color() == zone->indicatorColor;
    }
};

TEST_F(UpgradeZoneTest, OfferShowsTheNextPriceOrMaxForTheSavedLevel) {
    struct Case {
        int saved, money;
        const char* price;
        bool canBuy;
        int level;         // applied by the load
        const char* gain;  // what the button says the next level gives
    };
    // The price shown is that of the level after the applied one, so 199 against 200 cannot buy
    // and 200 can. Level 14 is the last; a saved 99 is applied as 14 and a saved -3 as 0.
    const Case cases[] = {
        {0, 199, "200", false, 0, "Magnet 16 → 20 kg"},
        {0, 200, "200", true, 0, "Magnet 16 → 20 kg"},
        {4, 0, "900", false, 4, "New crane: 100 kg load"},
        {13, 7000, "7000", true, 13, "Magnet 76 → 80 kg"},
        {14, 100000, "MAX", false, 14, ""},
        {99, 100000, "MAX", false, 14, ""},  // beyond the table: the last level
        {-3, 0, "200", false, 0, "Magnet 16 → 20 kg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.saved) + " with " + std::to_string(c.money));
        // Start writes only values other than 0, so a level or money left from the case before
        // would survive into a case that has 0 there. Each case therefore gets fresh preferences
        // and its own world.
        engine::Prefs::Use(nullptr);
        engine::World w;
        Start(c.saved, c.money);
        EXPECT_EQ(zone->magnetUpgradeIndex, c.level);
        EXPECT_EQ(Player()->_magnetUpgrade, &zone->magnetUpgrades[size_t(c.level)]);
        EXPECT_EQ(Player()->_craneUpgrade, &zone->craneUpgrades[size_t(c.level)]);
        EXPECT_EQ(Money(), c.money) << "applying a saved level charges nothing";
        // Start writes no key for level 0, hence the -1. For 99 and -3 the stored number must stay
        // as it was, although the level applied is 14 or 0.
        EXPECT_EQ(Saved(), c.saved == 0 ? -1 : c.saved) << "the load never rewrites the level";

        DriveOnto();
        EXPECT_TRUE(zone->playerOnUpgradeZone);
        EXPECT_EQ(element->txtMoney->text(), c.price);
        EXPECT_EQ(element->txtGain->text(), c.gain);
        EXPECT_EQ(Interactable(), c.canBuy);
        // The money icon belongs to a price, so it goes away when the text is MAX.
        EXPECT_EQ(element->imgMoney->gameObject().activeSelf(), std::string(c.price) != "MAX");
        EXPECT_EQ(element->imgFrames[0]->color(),
                  c.canBuy ? element->colorsActive[0] : element->colorsInctive[0]);
    }
}

TEST_F(UpgradeZoneTest, BuyingWithExactlyThePriceLeavesNothingAndUnlocksHeavierJunk) {
    // The first yard's second day has junk of 21 to 25 kg, which level 2 unlocks and level 1 does not.
    engine::Prefs::SetInt("_currentDay", 1);
    // The load applies level 1, so level 2 can come only from the tap, and 400 is exactly its
    // price. The day has to be in the preferences before this call, because Start loads the
    // content and builds the scene.
    Start(1, 400);
    int maxWeight = zone->magnetUpgrades[2].MaxWeight();
    DriveOnto();
    TapButton();
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(Saved(), 2);
    EXPECT_EQ(zone->magnetUpgradeIndex, 2);
    EXPECT_TRUE(log.Contains("////Remainder_before_upgrade Upgrade_2 400")) << "the money before the charge";
    EXPECT_EQ(Player()->_magnetUpgrade, &zone->magnetUpgrades[2]);
    // Tiles count from 0 while the first level bought is 1, so buying level 2 fills tile 1 and
    // leaves tile 2 for level 3.
    EXPECT_TRUE(Filled(1)) << "the bought step's tile";
    EXPECT_FALSE(Filled(2));
    EXPECT_EQ(element->txtMoney->text(), std::to_string(zone->magnetUpgrades[3].Price()));
    EXPECT_FALSE(Interactable()) << "nothing left to pay the next level with";

    // Junk of the new classes is collectable, heavier stays passive, and each newly unlocked type
    // gets a card with its weight.
    std::set<int> newTypes;
    auto* day2 = game::LevelController::Instance->LocationSettings()->day2.Get();
    // Every piece is checked against the new limit, not just the newly unlocked ones, so lighter
    // junk must have stayed collectable as well. The set keeps one id per type, since many pieces
    // of a type still give a single card.
    for (CollactableCube* piece : day2->GetComponentsInChildren<CollactableCube>()) {
        int kg = int(piece->GetItemWeight());
        EXPECT_EQ(piece->gameObject().layer(),
                  kg <= maxWeight ? CollactableCube::ActiveJunkLayer : CollactableCube::PassiveJunkLayer);
        if (kg > zone->magnetUpgrades[1].MaxWeight() && kg <= maxWeight) newTypes.insert(piece->id);
    }
    ASSERT_FALSE(newTypes.empty());
    EXPECT_EQ(panel->infoUIList.size() + 1, newTypes.size()) << "one card showing, the rest waiting";

    // The money is 0 now, so this tap must change nothing; the log count below also shows that it
    // did not get as far as reporting a purchase.
    TapButton();
    EXPECT_EQ(Money(), 0) << "a button that cannot buy takes nothing";
    EXPECT_EQ(Saved(), 2);
    EXPECT_EQ(log.Count("////Remainder_before_upgrade"), 1);
}

TEST_F(UpgradeZoneTest, TheLastLevelShowsMaxOnEveryLaterVisit) {
    Start(13, 7000);
    DriveOnto();
    TapButton();
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(Saved(), 14);
    Seconds(1.f);  // the last level starts no new crane, but a delayed offer would show by now
    // Checked twice, because right after the purchase the money is 0 and the button would be off
    // for that reason alone. With 100000 in hand on the next visit, only the end of the table can
    // keep it off.
    auto expectMax = [&] {
        EXPECT_EQ(element->txtMoney->text(), "MAX");
        EXPECT_FALSE(Interactable());
        EXPECT_FALSE(element->imgMoney->gameObject().activeSelf());
    };
    expectMax();
    DriveOff();
    game::GameManager::Instance->GetMoney(100000);
    DriveOnto();
    expectMax();
    TapButton();
    EXPECT_EQ(Money(), 100000);
}

TEST_F(UpgradeZoneTest, CompletingASeriesShowsTheNewCranesEmptyRowAfterTheDelay) {
    const int price = 900, nextPrice = 1500;
    // The money covers both prices, 900 + 1500 = 2400, so the first purchase leaves exactly the
    // next price and a button that is off afterwards is off because of the delay, not for want of
    // money.
    Start(4, price + nextPrice);
    DriveOnto();
    ASSERT_EQ(Tiles(), 5);
    // Level 4 means four steps of the five are bought, so tiles 0 to 3 are filled and tile 4 is
    // the one on offer.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Filled(i), i < 4) << i;
    ASSERT_EQ(zone->magnetUpgrades[5].UpgradeIndex().x, 0.f) << "level 5 starts the second crane";

    TapButton();
    EXPECT_EQ(Money(), nextPrice);
    EXPECT_EQ(Player()->_magnetUpgrade, &zone->magnetUpgrades[5]);
    // The old price of 900 is still on the button and 1500 is in hand, so a button left on here
    // would take a second tap for an offer that is already sold.
    EXPECT_FALSE(Interactable()) << "disabled until the new row shows";
    EXPECT_TRUE(Filled(4)) << "the last tile of the old crane flashes";
    EXPECT_EQ(element->imgIcon->sprite(), zone->magnetUpgrades[4].VehicleIcon());

    // The two waits bracket the delay: at 0.55 s the old offer must still stand, and at 0.55 +
    // 0.25 = 0.8 s the new one must have replaced it.
    Seconds(0.55f);
    EXPECT_FALSE(Interactable());
    EXPECT_EQ(element->txtMoney->text(), std::to_string(price)) << "still the old offer";
    Seconds(0.25f);
    EXPECT_TRUE(Interactable()) << "exactly the next price in hand";
    EXPECT_EQ(element->txtMoney->text(), std::to_string(nextPrice));
    EXPECT_EQ(element->imgIcon->sprite(), zone->magnetUpgrades[5].VehicleIcon());
    ASSERT_EQ(Tiles(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Filled(i)) << i;
}

TEST_F(UpgradeZoneTest, TheCraneSwappedInOnThePadKeepsThePanelOpen) {
    Start(4, 900 + 1500);
    // The real crane, not the stand-in: the purchase replaces it where it stands.
    engine::GameObject* crane = &Player()->currentCrane->gameObject();
    crane->transform().SetPosition(zone->transform().position());
    Frames(kTriggerFrames);
    ASSERT_TRUE(zone->playerOnUpgradeZone);
    TapButton();
    ASSERT_NE(&Player()->currentCrane->gameObject(), crane) << "the second crane stands there now";
    Seconds(0.55f);
    // The old model goes and the new one comes while standing in the pad's trigger. If that
    // counted as leaving, the flag would drop and the panel would close in the middle of the
    // delay.
    EXPECT_TRUE(zone->playerOnUpgradeZone);
    EXPECT_EQ(panel->canvasGroup->alpha(), 1.f) << "the panel stays while the model changes";
    EXPECT_FALSE(Interactable());
    Seconds(0.25f);
    EXPECT_TRUE(Interactable()) << "the new crane's offer after the delay";
    EXPECT_EQ(element->imgIcon->sprite(), zone->magnetUpgrades[5].VehicleIcon());

    Player()->currentCrane->gameObject().transform().SetPosition({-20.f, 0.f, -20.f});
    Frames(kTriggerFrames);
    EXPECT_FALSE(zone->playerOnUpgradeZone) << "driving the new crane off closes it";
}

TEST_F(UpgradeZoneTest, WithinASeriesTheRowIsBuiltOnceAndTheBoughtTileFills) {
    Start(2, 600);
    DriveOnto();
    ASSERT_EQ(Tiles(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Filled(i), i < 2) << i;
    EXPECT_NE(element->imgIcon->transform().localScale().x, 1.f) << "the first row pops the icon";
    // Handles are kept rather than plain pointers because a handle reads as null once its object
    // is gone, so a row that was torn down and rebuilt cannot pass for the old one.
    std::vector<engine::Handle<engine::Transform>> row;
    for (int i = 0; i < Tiles(); ++i) row.emplace_back(element->tileContainer->transform().GetChild(i));
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(element->imgIcon->transform().localScale().x, 1.f);

    TapButton();
    EXPECT_EQ(Money(), 0);
    EXPECT_TRUE(Filled(2));
    DriveOff();
    DriveOnto();
    ASSERT_EQ(Tiles(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(row[size_t(i)].Get(), element->tileContainer->transform().GetChild(i)) << "row kept";
        EXPECT_EQ(Filled(i), i < 3) << i;
    }
    // Only the few frames of DriveOnto have passed, the same moment at which the first visit had
    // the icon off its normal size.
    EXPECT_FLOAT_EQ(element->imgIcon->transform().localScale().x, 1.f) << "no pop on a later visit";
}

TEST_F(UpgradeZoneTest, TheTutorialArrowPointsAtThePadOnceWhenTheFirstLevelIsAffordable) {
    Start(0, 0);
    // GetMoney adds to what is there: 150 is short of the first price of 200, and 50 more reaches
    // it exactly.
    game::GameManager::Instance->GetMoney(150);
    EXPECT_FALSE(ArrowOnPad());
    game::GameManager::Instance->GetMoney(50);
    EXPECT_TRUE(ArrowOnPad());

    DriveOnto();
    EXPECT_FALSE(ArrowOnPad()) << "the upgrade panel withdraws it";
    DriveOff();
    // Back to 0 and then up to 500, so the first price is crossed from below a second time and a
    // missing arrow cannot be put down to the money never having been short.
    game::GameManager::Instance->GetMoney(-200);
    game::GameManager::Instance->GetMoney(500);
    EXPECT_FALSE(ArrowOnPad()) << "never a second time";

    engine::Prefs::Use(nullptr);
    engine::World again;
    Start(3, 0);
    game::GameManager::Instance->GetMoney(100000);
    EXPECT_FALSE(ArrowOnPad()) << "a level above 0 is held";
}

TEST_F(UpgradeZoneTest, LeavingClosesThePanelAndItsHiddenButtonSellsNothing) {
    Start(0, 1000);
    DriveOnto();
    Seconds(0.4f);
    EXPECT_EQ(panel->canvasGroup->alpha(), 1.f);
    EXPECT_EQ(panel->rectBottomPanel->anchoredPosition().y, 0.f) << "the strip has slid in";
    // Counted while the player is already on the pad. A second collider with the same tag brings
    // another contact, and if that subscribed again, one tap would be handled twice.
    int listeners = element->OnUpgrade.listenerCount();
    probe->AddComponent<engine::BoxCollider>(engine::Vec3{0.5f});  // a second part of the crane
    Frames(3);
    EXPECT_EQ(element->OnUpgrade.listenerCount(), listeners) << "entering while on the pad is ignored";

    DriveOff();
    EXPECT_FALSE(zone->playerOnUpgradeZone);
    Seconds(0.5f);
    EXPECT_TRUE(game::UIManager::Instance->gameplayPanel->gameObject().activeSelf());
    EXPECT_TRUE(panel->gameObject().activeSelf()) << "the panel's object stays on";
    EXPECT_EQ(panel->canvasGroup->alpha(), 0.f);
    EXPECT_EQ(panel->rectBottomPanel->anchoredPosition().y, game::UpgradePanel::kStripHiddenY);
    // The button itself is still enabled and 1000 covers the price, so the tap below is stopped by
    // the panel being hidden and by nothing else.
    EXPECT_TRUE(Interactable()) << "the offer shown when leaving could still be bought";
    TapButton();
    EXPECT_EQ(Money(), 1000) << "an invisible button takes no touch";
    EXPECT_EQ(Saved(), -1);
}

TEST_F(UpgradeZoneTest, ADayChangeAppliesTheLevelAgainWithoutCharging) {
    Start(0, 100);
    PressL();
    // Long enough for the whole day change that PressL sets off, up to the second day being
    // switched on. The 100 in hand are less than the first price, so a charge by mistake would
    // show as well.
    Seconds(17.5f);
    auto* day2 = game::LevelController::Instance->LocationSettings()->day2.Get();
    ASSERT_TRUE(day2->activeSelf());
    EXPECT_EQ(Money(), 100);
    EXPECT_FALSE(log.Contains("Remainder_before_upgrade"));
    int maxWeight = zone->magnetUpgrades[0].MaxWeight();
    // Counts the heavier pieces, since the loop would also pass on a day whose junk is all light
    // enough, without showing that the level was applied to it.
    int passive = 0;
    for (CollactableCube* piece : day2->GetComponentsInChildren<CollactableCube>()) {
        bool active = int(piece->GetItemWeight()) <= maxWeight;
        passive += active ? 0 : 1;
        EXPECT_EQ(piece->gameObject().layer(),
                  active ? CollactableCube::ActiveJunkLayer : CollactableCube::PassiveJunkLayer);
    }
    EXPECT_GT(passive, 0) << "the second day has junk above the first level";
}

TEST_F(UpgradeZoneTest, ThePadSwapsNoPanelDuringADayChange) {
    Start(0, 1000);
    auto* ui = game::UIManager::Instance.Get();
    auto shows = [](engine::Component* panel) { return panel->gameObject().activeSelf(); };
    DriveOnto();
    ASSERT_TRUE(zone->playerOnUpgradeZone);
    PressL();
    Seconds(0.5f);
    // Rolled off while "DAY COMPLETE" shows, then back on: neither panel of the pad comes.
    DriveOff();
    EXPECT_FALSE(zone->playerOnUpgradeZone);
    // The collider is inside the pad again, but the flag must stay false: a contact during the day
    // change is ignored, not merely left without a panel.
    DriveOnto();
    EXPECT_FALSE(zone->playerOnUpgradeZone);
    Seconds(0.4f);
    EXPECT_TRUE(shows(ui->dayCompletePanel.Get()));
    // The upgrade panel's object stays on when it is closed, so being active says nothing about it
    // and its alpha decides. The other panels are judged by their objects alone.
    EXPECT_FALSE(shows(ui->upgradePanel.Get()) && panel->canvasGroup->alpha() > 0.f);
    EXPECT_FALSE(shows(ui->gameplayPanel.Get()));

    // Off the pad while the loading panel runs, as the crane is when it is put back at its spawn.
    Seconds(10.f);
    ASSERT_TRUE(shows(ui->sceneLoadingPanel.Get()));
    DriveOff();
    Seconds(0.5f);
    EXPECT_TRUE(shows(ui->sceneLoadingPanel.Get())) << "the loading panel is not cut short";
    EXPECT_FALSE(shows(ui->gameplayPanel.Get()));

    Seconds(7.f);
    ASSERT_TRUE(shows(ui->startPanel.Get()));
    // The probe was driven off during the loading panel, so this is a new contact and not one left
    // over from the day change.
    DriveOnto();
    EXPECT_TRUE(zone->playerOnUpgradeZone) << "back in play the pad works again";
    Seconds(0.4f);
    EXPECT_EQ(panel->canvasGroup->alpha(), 1.f);
    EXPECT_EQ(Money(), 1000);
}

}  // namespace

// On the pad, Enter presses the upgrade button as a tap would; off the pad it buys nothing.
TEST_F(UpgradeZoneTest, EnterBuysOnThePadOnly) {
    engine::Prefs::SetInt("_currentDay", 1);
    Start(1, 100000);
    // One frame with the key down and one with it up. Without the release, the second call would
    // look like a key that is still held instead of a new press.
    auto enter = [] {
        engine::RawInput raw;
        raw.keys[int(engine::Key::Enter)] = true;
        engine::Input::Feed(raw);
        engine::World::Current().Frame(engine::World::kHeadlessFrameTime);
        engine::Input::Feed(engine::RawInput{});
        engine::World::Current().Frame(engine::World::kHeadlessFrameTime);
    };
    // The money would pay for the level many times over, so only being off the pad can stop this
    // purchase.
    enter();
    EXPECT_EQ(Saved(), 1) << "no button on offer off the pad";
    DriveOnto();
    Seconds(0.4f);
    enter();
    EXPECT_EQ(Saved(), 2);
}
