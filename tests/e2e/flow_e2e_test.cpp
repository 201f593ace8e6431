// The whole day and location cycle through the real executable, headless, on a fresh data
// directory: saved state, log lines, the analytics outbox, a resumed second run, and what the
// screen shows while loading and after it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/e2e_support.h"
#include "e2e/picture.h"

namespace fs = std::filesystem;

namespace {

// Runs the game as a separate process and judges it from outside, by its exit code and by the
// store, log, outbox and PNG files it leaves. The first test runs twice on one data directory, so
// the second run starts from what the first one saved and must not repeat it. The second test
// gives each of its two runs a directory of its own, so neither picture depends on an earlier run.
// Exit codes are asserted before the files are read, because a failed run may have left nothing to
// read.
int ExitCodeOf(const std::string& args) {
    return e2e::RunGame(args).code;
}
using e2e::CountOf;
using e2e::Picture;
using e2e::ReadFile;
using e2e::ReadStore;

class FlowE2E : public ::testing::Test {
protected:
    e2e::ScratchDir scratch{"flow"};
    // Stays below scratch: members are initialised in declaration order, and this one copies its
    // path.
    fs::path dir = scratch.path;
};

TEST_F(FlowE2E, DeveloperKeyRunsThreeDaysIntoTheNextLocationAndASecondRunResumes) {
    fs::path data = dir / "data";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // game reads it. The presses lie 1200 frames apart, and the last leaves 480 of the 3000 frames
    // for its day change.
    std::ofstream(dir / "replay.txt") << "# the next-day key, three times\n"
                                         "120 key down L\n121 key up L\n"
                                         "1320 key down L\n1321 key up L\n"
                                         "2520 key down L\n2521 key up L\n";
    ASSERT_EQ(ExitCodeOf("--headless --dev --data-dir " + data.string() + " --frames 3000 --replay " +
                         (dir / "replay.txt").string()),
              0);
    auto store = ReadStore(data);
    // The third day change moves the location from 0 to 1 and puts the day back to 0, while
    // currentLevel runs on across locations: three days completed, now at 4.
    EXPECT_EQ(store["_currentLocationIndex"], "1");
    EXPECT_EQ(store["_currentDay"], "0");
    EXPECT_EQ(store["currentLevel"], "4");

    std::string log = ReadFile(data / "ferrous.log");
    for (int day = 1; day <= 3; ++day) {
        std::string d = std::to_string(day);
        SCOPED_TRACE("day " + d);
        // The newline after the number keeps day 1 from also matching a day such as 10.
        EXPECT_EQ(CountOf(log, "////Day_progression Day_start " + d + "\n"), 1);
        EXPECT_EQ(CountOf(log, "////Day_completion_percentage Day_" + d + " 0\n"), 1);
        EXPECT_EQ(CountOf(log, "////Day_progression Day_complete " + d + "\n"), 1);
        EXPECT_EQ(CountOf(log, "////Day_complete_time Day_" + d + " "), 1);
    }
    EXPECT_EQ(CountOf(log, "////Day_progression Day_start 4\n"), 1);
    // Of the three day changes the third leaves the location, which makes 3 - 1 = 2.
    EXPECT_EQ(CountOf(log, "ResetSavedIdentifiers "), 2) << "one per day change inside a location";
    // The outbox holds one event per line, so its newlines must equal the log's event marks.
    EXPECT_EQ(CountOf(ReadFile(data / "analytics.jsonl"), "\n"), CountOf(log, "////"));

    ASSERT_EQ(ExitCodeOf("--headless --data-dir " + data.string() + " --frames 300"), 0);
    std::string second = ReadFile(data / "ferrous.log");
    // The log still has to hold the first run's lines: had it been emptied, this count would drop
    // and the check would fail too.
    EXPECT_EQ(CountOf(second, "Day_start"), CountOf(log, "Day_start")) << "the same day is not started twice";
    store = ReadStore(data);
    EXPECT_EQ(store["_currentLocationIndex"], "1");
    EXPECT_EQ(store["currentLevel"], "4");
}

TEST_F(FlowE2E, ScreensShowTheLoadingPanelThenTheStartPanelOverTheLocation) {
    ASSERT_EQ(ExitCodeOf("--headless --data-dir " + (dir / "a").string() + " --frames 6 --screenshot " +
                         (dir / "loading.png").string()),
              0);
    ASSERT_EQ(ExitCodeOf("--headless --data-dir " + (dir / "b").string() + " --frames 151 --screenshot " +
                         (dir / "start.png").string()),
              0);
    Picture loading, start;
    ASSERT_TRUE(loading.Load(dir / "loading.png"));
    ASSERT_TRUE(start.Load(dir / "start.png"));
    // The caption, the bar frame and the title in their authored colours.
    EXPECT_GT(loading.Share(0x20, 0x24, 0x2d, 6), 0.01f) << "the loading bar";
    // Upper bounds stay above zero because a few scene pixels may come close to the colour by
    // chance.
    EXPECT_LT(loading.Share(0xff, 0xb3, 0x47, 12), 0.002f) << "no title over the splash";
    EXPECT_GT(start.Share(0xff, 0xb3, 0x47, 12), 0.005f) << "the title";
    EXPECT_LT(start.Share(0x20, 0x24, 0x2d, 6), 0.005f) << "the loading panel is gone";
}

}  // namespace
