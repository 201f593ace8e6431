/*
 * Checks day events, time keeping, the outbox files and the install event, using a clock moved by
 * hand, a captured log and a local collector. LevelStart opens a stretch of play, Advance moves
 * the clock, and LevelEnd reports the summed minutes and clears them. What Analytics remembers
 * between calls sits in engine::Prefs, so tests that loop over cases switch to a new store before
 * each one. Environment variables and outbox paths outlive a test as well, and have to be set
 * before the component's first frame.
 */
#include "game/progression/Analytics.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "game/game_fixture.h"
#include "support/collector.h"

using game::Analytics;
using namespace std::chrono_literals;

namespace {

class AnalyticsTest : public gametest::GameTest {
protected:
    int Count(const std::string& text) { return log.Count(text); }
};

TEST_F(AnalyticsTest, FirstDayStartIsSentOnceAndLoggedAsTheLineSays) {
    Analytics::LevelStart(1);
    EXPECT_TRUE(log.Contains("////Day_progression Day_start 1"));
    EXPECT_EQ(engine::Prefs::GetInt("_recordedLevel"), 1);
    // A restart on the same day sends nothing, but a new stretch still starts.
    log.Clear();
    // If the restart kept the old stretch, the difference below would read 10 instead of 0. The
    // repeated day itself stays silent because "_recordedLevel" already holds 1.
    Advance(10min);
    Analytics::LevelStart(1);
    EXPECT_EQ(Count("Day_start"), 0);
    EXPECT_EQ(Analytics::CalcDifferenceTime(), 0);
}

TEST_F(AnalyticsTest, SavedTimeIsPackedAsALocalTimeInTicks) {
    Analytics::SaveTime();
    std::string text = engine::Prefs::GetString("savedTime");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text[0], '-');
    // The text is a signed 64-bit number, and the cast brings back its bit pattern. With bit 63
    // set the number is negative, hence the leading minus. The start of 1970, for example, is
    // 621355968000000000 ticks and is stored as -8602016068854775808.
    uint64_t bits = uint64_t(std::stoll(text));
    EXPECT_EQ(bits >> 62, 2u) << "bit 63 set, bit 62 clear";
    // 1970-01-01 is 621355968000000000 ticks after 0001-01-01.
    int64_t ticks = int64_t(bits & ((uint64_t(1) << 62) - 1));
    // A tick is 100 ns, so one second is 10000000 ticks. Anything finer is lost in packing, so the
    // round trip below can be exact only when now falls on a whole tick.
    auto unixTicks =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
    EXPECT_EQ(ticks, unixTicks + 621355968000000000LL);
    Analytics::TimePoint back;
    ASSERT_TRUE(Analytics::UnpackTime(text, back));
    EXPECT_EQ(back, now);
}

// Each case plays between LevelStart and LevelEnd, and the total is cut down to whole minutes, so
// 5 min 59 s counts as 5. Paused time is left out: the second case moves the clock by 13 minutes
// and reports 3.
TEST_F(AnalyticsTest, DayTimeIsSummedOverStretchesInWholeMinutes) {
    struct Case {
        const char* name;
        std::function<void(AnalyticsTest&)> play;
        int minutes;
    };
    const Case cases[] = {
        {"one stretch of 5 min 59 s", [](AnalyticsTest& t) { t.Advance(5min + 59s); }, 5},
        {"pause after 3 min, resume 10 min later",
         [](AnalyticsTest& t) {
             engine::CreateObject("Analytics")->AddComponent<Analytics>();
             t.Advance(3min);
             t.world.SetPaused(true);
             t.Advance(10min);
             t.world.SetPaused(false);
         },
         3},
        {"quit after a pause without a resume counts the stretch once",
         [](AnalyticsTest& t) {
             auto* analytics = engine::CreateObject("Analytics")->AddComponent<Analytics>();
             t.Advance(2min);
             t.world.SetPaused(true);
             t.Advance(7min);
             // The pause has already banked the 2 minutes, so quitting must add nothing: 2 + 1 =
             // 3. Adding the stretch a second time would give at least 5.
             analytics->OnQuit();
             Analytics::LevelStart(1);  // the next run starts a new stretch on the same day
             t.Advance(1min);
         },
         3},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store per case drops the recorded day and the minutes of the case before, which
        // would otherwise leak into this sum.
        engine::Prefs::Use(nullptr);
        Analytics::LevelStart(1);
        c.play(*this);
        log.Clear();
        Analytics::LevelEnd(1);
        EXPECT_TRUE(log.Contains("////Day_progression Day_complete 1"));
        EXPECT_TRUE(log.Contains("////Day_complete_time Day_1 " + std::to_string(c.minutes)));
        // The default of -1 tells a missing key from a stored 0: LevelEnd must write the zero, so
        // that the next day starts its sum from nothing.
        EXPECT_EQ(engine::Prefs::GetInt("spentTime", -1), 0);
    }
}

TEST_F(AnalyticsTest, MissingOrDamagedSavedTimeCountsAsNoTime) {
    // "12" and "-1" are numbers, but no moment the clock can hold.
    for (const char* saved : {"", "yesterday", "12x", "12", "-1"}) {
        SCOPED_TRACE(saved);
        engine::Prefs::Use(nullptr);
        // The empty entry stands for a key that was never written. As bit patterns, 12 has the top
        // two bits 00 and -1 has 11, while a packed time has 10. In every case the 7 minutes
        // already saved must survive, as 7 + 0.
        if (*saved) engine::Prefs::SetString("savedTime", saved);
        engine::Prefs::SetInt("spentTime", 7);
        EXPECT_EQ(Analytics::CalcDifferenceTime(), 0);
        EXPECT_EQ(Analytics::CalculateSpentTime(), 7);
    }
}

TEST_F(AnalyticsTest, EventsGoToTheOutboxOneObjectALine) {
    // The process id keeps test runs going on side by side out of each other's file, and the
    // remove clears leftovers that would add lines to the count.
    auto path =
        std::filesystem::temp_directory_path() / ("ferrous_outbox_" + std::to_string(::getpid()) + ".jsonl");
    std::filesystem::remove(path);
    Analytics::SetOutbox(path.string());
    Analytics::LevelStart(1);
    Analytics::DayCompletePercentage(1, 42);
    // The file is read without any waiting, so each event must be fully written by the time its
    // call returns. The failed third read proves that two calls made exactly two lines.
    std::ifstream in(path);
    std::string first, second, extra;
    ASSERT_TRUE(std::getline(in, first));
    ASSERT_TRUE(std::getline(in, second));
    EXPECT_FALSE(std::getline(in, extra));
    EXPECT_NE(first.find("\"event\":\"Day_progression\""), std::string::npos) << first;
    EXPECT_NE(first.find("\"params\":{\"Day_start\":\"1\"}"), std::string::npos) << first;
    EXPECT_NE(second.find("\"Day_completion_percentage\""), std::string::npos) << second;
    EXPECT_NE(second.find("\"Day_1\":\"42\""), std::string::npos) << second;
    std::filesystem::remove(path);
}

TEST_F(AnalyticsTest, KeysComeFromSettingsAndAreNeverLogged) {
    setenv("FERROUS_ATTRIBUTION_KEY", "AttrKey1234567890abcdef", 1);
    setenv("FERROUS_ANALYTICS_KEY", "ANALYTICSKEY12345678", 1);
    engine::GameObject* obj = engine::CreateObject("Analytics");
    obj->AddComponent<Analytics>();
    Frames(1);
    for (auto& line : log.Lines()) {
        EXPECT_EQ(line.find("AttrKey1234567890abcdef"), std::string::npos) << line;
        EXPECT_EQ(line.find("ANALYTICSKEY12345678"), std::string::npos) << line;
    }
    // Holds only when FERROUS_ANALYTICS_URL is absent from the environment that runs the tests.
    EXPECT_EQ(Count("analytics events are kept in the outbox only: FERROUS_ANALYTICS_URL is not set"), 1);
    unsetenv("FERROUS_ATTRIBUTION_KEY");
    unsetenv("FERROUS_ANALYTICS_KEY");
}

TEST_F(AnalyticsTest, TheInstallEventIsWrittenOnceAndDeliveredWithTheAttributionKey) {
    testsupport::Collector collector;
    auto dir = std::filesystem::temp_directory_path() / ("ferrous_install_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto outbox = dir / "attribution.jsonl";
    Analytics::SetAttributionOutbox(outbox.string());
    setenv("FERROUS_ATTRIBUTION_URL", collector.Url().c_str(), 1);
    setenv("FERROUS_ATTRIBUTION_KEY", "AttrKey1234567890abcdef", 1);

    engine::GameObject* first = engine::CreateObject("Analytics");
    first->AddComponent<Analytics>();
    Frames(1);
    EXPECT_EQ(engine::Prefs::GetInt("installRecorded"), 1);
    // Delivery does not happen within the frame, so the test waits for the collector before it
    // looks at the request.
    ASSERT_TRUE(collector.WaitFor([&] { return collector.Accepted().size() == 1; }));
    EXPECT_NE(collector.Accepted()[0].find("\"event\":\"install\""), std::string::npos);
    EXPECT_EQ(collector.Requests()[0].headers["x-api-key"], "AttrKey1234567890abcdef");
    engine::Destroy(first);
    Frames(1);
    EXPECT_EQ(std::filesystem::file_size(outbox), 0u) << "delivered, so gone from the outbox";

    // The next start of the same install writes none.
    engine::CreateObject("Analytics")->AddComponent<Analytics>();
    Frames(1);
    // Uploads are stopped before the last counts, so that a late delivery cannot arrive after the
    // check. The second component shares the first one's store, where "installRecorded" is 1, and
    // therefore writes nothing.
    Analytics::StopUploads();
    EXPECT_EQ(std::filesystem::file_size(outbox), 0u);
    EXPECT_EQ(collector.Requests().size(), 1u);

    unsetenv("FERROUS_ATTRIBUTION_URL");
    unsetenv("FERROUS_ATTRIBUTION_KEY");
    Analytics::SetAttributionOutbox("");
    std::filesystem::remove_all(dir);
}

}  // namespace
