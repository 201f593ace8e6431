// The game flow on the real content: start, days, locations, saves and reports.
#include <gtest/gtest.h>

#include <limits>

#include "content/boot.h"
#include "engine/physics/layers.h"
#include "engine/ui/text.h"
#include "game/common/FinalProductCounter.h"
#include "game/game_fixture.h"
#include "game/progression/Analytics.h"
#include "game/progression/GameManager.h"
#include "game/progression/LevelController.h"
#include "game/progression/LocationSettings.h"
#include "game/ui/DayCompletePanel.h"
#include "game/ui/SceneLoadingPanel.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UIManager.h"

using game::GameManager;
using game::LevelController;

namespace {

// Tests write the saves they need before Start, since the scene takes them up while it is built
// and in its first frames. After that, time is stepped by hand, and the store, the log and the
// singletons are checked against each other.
class FlowTest : public gametest::GameTest {
protected:
    // Content sets the process-wide collision matrix; later suites expect the default one.
    void TearDown() override {
        engine::Layers::Reset();
        GameTest::TearDown();
    }
    // The money is already settled when this returns, but the location arrives over the following
    // frames. Tests that look at the location or its days therefore run Frames(60) first.
    void Start() {
        content::Load({FERROUS_CONTENT_DIR, ""});
        content::BuildMainScene();
    }
    // The fallback of -1 tells a missing key from a stored 0, which several tests expect for the
    // money, the day and the location.
    int Saved(const char* key, int fallback = -1) { return engine::Prefs::GetInt(key, fallback); }
    // A null component counts as inactive, so a false result does not by itself prove that the
    // panel exists.
    bool Active(engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
    // From the key press to the next day's start panel: 1.5 s day complete, 1 s to the start point,
    // 0.5 s wait, 7 s look-around, 0.3 s fade, 6.2 s loading bar, 0.3 s fade.
    static constexpr float kDayChange = 16.8f;
};

TEST_F(FlowTest, FreshStoreStartsAtTheFirstDayAndHandsOverControl) {
    Start();
    Frames(60);
    ASSERT_TRUE(LevelController::Instance);
    EXPECT_EQ(LevelController::Instance->currentLocationIndex(), 0);
    EXPECT_EQ(LevelController::Instance->currentDay(), 0);
    // Location and day are indexes from 0, while the level counts from 1. The Day_start report
    // carries the level.
    EXPECT_EQ(LevelController::CurrentLevel(), 1);
    EXPECT_TRUE(log.Contains("////Day_progression Day_start 1"));
    EXPECT_TRUE(Active(game::UIManager::Instance->startPanel.Get()));
    EXPECT_FALSE(Active(game::UIManager::Instance->sceneLoadingPanel.Get()));
    ASSERT_TRUE(LevelController::Instance->LocationSettings());
    EXPECT_TRUE(LevelController::Instance->LocationSettings()->day1->activeSelf());
    EXPECT_FALSE(LevelController::Instance->LocationSettings()->day2->activeSelf());
}

TEST_F(FlowTest, StartPaysOwedProductValueIntoTheWallet) {
    struct Case {
        int money, counter, expected;
    };
    // Sums are held at the 32-bit ends rather than wrapping round; saved money below zero (never
    // written by the game) reads as none.
    const int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    // A counted product is worth 10, so 50 with 7 owed gives 50 + 70 = 120, and -30 with 2 owed
    // gives 0 + 20. In the last row the saved money reads as 0 and the counter of -1 takes it to
    // -10: the saved amount is floored, the sum is not.
    for (Case c : {Case{0, 0, 0}, Case{50, 7, 120}, Case{-30, 2, 20}, Case{kMax - 5, 1, kMax},
                   Case{0, kMax, kMax}, Case{kMax, kMax, kMax}, Case{kMin + 5, -1, -10}}) {
        SCOPED_TRACE(c.expected);
        engine::Prefs::Use(nullptr);
        engine::Prefs::SetInt("money", c.money);
        engine::Prefs::SetInt("FinalProductCounter", c.counter);
        // The store is replaced and filled before the world is built. The world lives in the loop
        // body, so it is gone before the next case touches the store.
        engine::World w;
        Start();
        ASSERT_TRUE(GameManager::Instance);
        EXPECT_EQ(GameManager::Instance->Money(), c.expected);
        EXPECT_EQ(Saved("money"), c.expected);
        // Paying empties the counter; otherwise the next start would pay for the same products
        // again.
        EXPECT_EQ(Saved("FinalProductCounter"), 0);
        EXPECT_EQ(GameManager::Instance->moneyCountText->text(), std::to_string(c.expected));
    }
}

TEST_F(FlowTest, MoneyListenersHearEveryChangeAfterItIsStored) {
    Start();
    int heard = 0;
    GameManager::Instance->SubscribeToMoneyChange([&] {
        ++heard;
        // Checked inside the callback, because afterwards a late write to the store could no
        // longer be told from an early one.
        EXPECT_EQ(Saved("money"), GameManager::Instance->Money());
    });
    GameManager::Instance->GetMoney(40);
    // The wallet holds exactly 40, so the comparison is inclusive: 40 passes and 41 does not.
    // Asking for a price spends nothing, so heard ends at 2, one for each GetMoney.
    EXPECT_TRUE(GameManager::Instance->CheckPrice(40));
    EXPECT_FALSE(GameManager::Instance->CheckPrice(41));
    // A negative amount spends through the same method, 40 - 40 = 0, and is announced like a gain.
    GameManager::Instance->GetMoney(-40);
    EXPECT_EQ(Saved("money"), 0);
    EXPECT_EQ(heard, 2);
}

TEST_F(FlowTest, NextDaySavesTheNewDayBeforeTheLoadingPanelAndReportsIt) {
    Start();
    Frames(60);
    // The stored key and the identifier given to LevelController belong together: the reset that
    // logs 1 below must also remove this key.
    engine::Prefs::SetInt("101", 1);
    LevelController::Instance->AddIndentifier(101);
    PressL();
    EXPECT_TRUE(log.Contains("////Day_completion_percentage Day_1 0"));
    Seconds(0.5f);
    auto* dayPanel = game::UIManager::Instance->dayCompletePanel.Get();
    EXPECT_TRUE(Active(dayPanel));
    EXPECT_EQ(dayPanel->dayText->text(), "1");
    EXPECT_FALSE(engine::Prefs::HasKey("_currentDay")) << "nothing is saved before the look-around ends";

    // This is 11 s after the key press. The look-around ended at 1.5 + 1 + 0.5 + 7 = 10 s, and the
    // loading bar runs from 10.3 s to 16.5 s.
    Seconds(10.5f);  // past the look-around: the fade and the loading bar run
    EXPECT_EQ(Saved("_currentDay"), 1);
    EXPECT_EQ(Saved("currentLevel"), 2);
    EXPECT_TRUE(log.Contains("////Day_progression Day_complete 1"));
    EXPECT_TRUE(Active(game::UIManager::Instance->sceneLoadingPanel.Get()));
    EXPECT_TRUE(engine::Prefs::HasKey("101")) << "identifiers stay until the new day is on";

    // Adds 16.8 - 11 + 0.5 = 6.3 s, which ends half a second after the whole change.
    Seconds(kDayChange - 11.f + 0.5f);
    EXPECT_TRUE(log.Contains("ResetSavedIdentifiers 1"));
    EXPECT_FALSE(engine::Prefs::HasKey("101"));
    EXPECT_TRUE(log.Contains("////Day_progression Day_start 2"));
    EXPECT_TRUE(Active(game::UIManager::Instance->startPanel.Get()));
    EXPECT_TRUE(LevelController::Instance->LocationSettings()->day2->activeSelf());
    EXPECT_FALSE(LevelController::Instance->LocationSettings()->day1->activeSelf());
}

TEST_F(FlowTest, LastDayOfTheLastLocationWrapsToTheFirst) {
    // Indexes start at 0, so this is the third day of the third location. The level does not wrap
    // with them: it goes on from 9 to 10 while both indexes return to 0.
    engine::Prefs::SetInt("_currentLocationIndex", 2);
    engine::Prefs::SetInt("_currentDay", 2);
    engine::Prefs::SetInt("currentLevel", 9);
    engine::Prefs::SetInt("FinalProductCounter", 3);
    Start();
    EXPECT_EQ(GameManager::Instance->Money(), 30);
    // The debt of 3 was paid at Start. This new one can only be paid when the location is left,
    // giving 30 + 40 = 70.
    engine::Prefs::SetInt("FinalProductCounter", 4);
    Frames(60);
    EXPECT_EQ(engine::SceneManager::Find("Tundra") != nullptr, true);
    // The parts are the number of days in the location, the current day from 0 and the icon of the
    // location that follows.
    auto [lastDays, lastDay, nextIcon] = LevelController::Instance->GetProgressionSettings();
    EXPECT_EQ(lastDay, 2);
    EXPECT_EQ(nextIcon, LevelController::Instance->allLocations[0].LocationIcon())
        << "after the last comes the first";
    PressL();
    Seconds(2.f);  // day-complete panel, then the location is saved
    EXPECT_EQ(Saved("_currentLocationIndex"), 0);
    EXPECT_EQ(Saved("_currentDay"), 0);
    EXPECT_EQ(Saved("currentLevel"), 10);
    EXPECT_EQ(GameManager::Instance->Money(), 70) << "owed product value is paid when a location is left";
    // The next location loads about 0.6 s after the 1.5 s panel, at 2.1 s, so its object can be
    // checked only after this second wait.
    Seconds(2.f);
    ASSERT_TRUE(LevelController::Instance->LocationSettings());
    EXPECT_EQ(LevelController::Instance->LocationSettings()->gameObject().name(), "Scrapyard");
    EXPECT_TRUE(LevelController::Instance->LocationSettings()->day1->activeSelf());
    EXPECT_TRUE(log.Contains("////Day_progression Day_start 10"));
    auto [days, day, icon] = LevelController::Instance->GetProgressionSettings();
    EXPECT_EQ(days, 3);
    EXPECT_EQ(day, 0);
    EXPECT_FALSE(icon.empty());
}

TEST_F(FlowTest, ASavedLocationOutsideTheListStartsAtTheFirst) {
    engine::Prefs::SetInt("_currentLocationIndex", 7);
    engine::Prefs::SetInt("_currentDay", 2);
    engine::Prefs::SetInt("currentLevel", 5);
    Start();
    Frames(60);
    EXPECT_EQ(LevelController::Instance->currentLocationIndex(), 0);
    // The saved day goes with the unknown location, although the first location does have a day 2.
    // The level number is kept.
    EXPECT_EQ(LevelController::Instance->currentDay(), 0);
    EXPECT_EQ(LevelController::CurrentLevel(), 5);
    EXPECT_EQ(log.Count("is not in the list of locations"), 1);
    EXPECT_TRUE(LevelController::Instance->LocationSettings()->day1->activeSelf());
}

TEST_F(FlowTest, NegativeSavedMoneyReadsAsNone) {
    engine::Prefs::SetInt("money", -2270);
    Start();
    Frames(10);
    EXPECT_EQ(GameManager::Instance->Money(), 0);
    // One warning is enough, even though the scene runs on for ten frames.
    EXPECT_EQ(log.Count("is below zero"), 1);
}

// The counters a long game keeps adding to stay at the largest value instead of turning negative.
TEST_F(FlowTest, CountersHoldAtTheLargestValue) {
    const int kMax = std::numeric_limits<int>::max();
    engine::Prefs::SetInt("currentLevel", kMax);
    Start();
    Frames(60);
    GameManager::Instance->GetMoney(kMax);
    // The first call fills the wallet, and this one would overflow a plain 32-bit sum.
    GameManager::Instance->GetMoney(kMax);
    EXPECT_EQ(Saved("money"), kMax);
    game::FinalProductCounter::UpdateCounter(kMax);
    game::FinalProductCounter::UpdateCounter(1);
    EXPECT_EQ(Saved("FinalProductCounter"), kMax);
    engine::Prefs::SetInt("spentTime", kMax);
    // Time must pass so that something is added to the full counter; without it the value would
    // stay at the limit whether or not it is held there.
    Advance(std::chrono::minutes(5));
    EXPECT_EQ(game::Analytics::CalculateSpentTime(), kMax);
    PressL();
    // The level is saved when the look-around ends, 10 s after the key press, so a shorter wait
    // would read the old value.
    Seconds(11.f);
    EXPECT_EQ(Saved("currentLevel"), kMax);
}

// The next-day key before the location exists, or again while a change runs, does nothing: it
// would otherwise skip a whole location.
TEST_F(FlowTest, NextDayKeyIsIgnoredUntilALocationIsLoaded) {
    {
        // The block ends the first world before the store is replaced and the second world is
        // built.
        engine::World first;
        Start();
        PressL();  // the first frames: nothing is loaded yet
        Frames(60);
        ASSERT_TRUE(LevelController::Instance->LocationSettings());
        EXPECT_EQ(LevelController::Instance->currentLocationIndex(), 0);
        EXPECT_EQ(LevelController::Instance->currentDay(), 0);
        EXPECT_EQ(log.Count("Day_completion_percentage"), 0);
    }
    engine::Prefs::Use(nullptr);
    // Day 2 is the last of the first location's three days, so the key press leaves for the next
    // location instead of the next day.
    engine::Prefs::SetInt("_currentDay", 2);
    engine::World second;
    Start();
    Frames(60);
    PressL();  // leaves the location: 1.5 s day complete, 0.6 s, then the next one loads
    // Eight presses over 2 s fall in the 1.5 s panel and the wait after it. If one were taken, the
    // index would pass 1 or the percentage would be reported again.
    for (int i = 0; i < 8; ++i) {
        Seconds(0.25f);
        PressL();
    }
    Seconds(4.f);
    EXPECT_EQ(Saved("_currentLocationIndex"), 1);
    EXPECT_EQ(LevelController::Instance->currentLocationIndex(), 1);
    EXPECT_EQ(LevelController::Instance->LocationSettings()->gameObject().name(), "Harbour");
    // The log is kept from the first world, so this also confirms that the early key press there
    // reported nothing.
    EXPECT_EQ(log.Count("Day_completion_percentage"), 1);
}

// A saved day that the location does not have starts the saved location at its first day.
TEST_F(FlowTest, ASavedDayOutsideTheLocationStartsItsFirstDay) {
    // One day lies past the end and one below the start. Both keep location 1, whereas an unknown
    // location falls back to location 0 as well.
    for (int day : {99, -5}) {
        SCOPED_TRACE(day);
        engine::Prefs::Use(nullptr);
        engine::Prefs::SetInt("_currentLocationIndex", 1);
        engine::Prefs::SetInt("_currentDay", day);
        engine::World w;
        // Without this the second round would count the first round's warning too.
        log.Clear();
        Start();
        Frames(60);
        EXPECT_EQ(LevelController::Instance->currentLocationIndex(), 1);
        EXPECT_EQ(LevelController::Instance->currentDay(), 0);
        EXPECT_EQ(log.Count("is not a day of location 1"), 1);
        EXPECT_TRUE(LevelController::Instance->LocationSettings()->day1->activeSelf());
    }
}

TEST_F(FlowTest, ARestartOnTheSameDaySendsNoNewDayStart) {
    {
        engine::World first;
        Start();
        Frames(60);
        first.Quit();
    }
    EXPECT_EQ(log.Count("Day_start"), 1);
    // Neither the store nor the log is reset here: the second run starts from the first one's
    // saves, and the count of 1 covers both runs.
    engine::World second;
    Start();
    Frames(60);
    EXPECT_EQ(log.Count("Day_start"), 1);
    EXPECT_TRUE(game::UIManager::Instance->startPanel->gameObject().activeInHierarchy());
}

}  // namespace
