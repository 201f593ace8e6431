// The pilot plays the first day of the first location on a fresh store, headless, through the real
// executable: the day's line, the day change it leads to, and a clean log.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>

#include "e2e/e2e_support.h"

namespace {

TEST(AutoplayE2E, PilotFinishesTheFirstDayAndTheNextDayBegins) {
    e2e::ScratchDir dir("autoplay");
    // The cap only stops a pilot that lost its way; a finished day ends the run long before.
    e2e::RunResult r = e2e::RunGame("--headless --autoplay --autoplay-days 1 --frames 72000 --data-dir " +
                                    dir.path.string());
    ASSERT_EQ(r.code, 0) << r.err;

    std::string log = e2e::ReadFile(dir.path / "ferrous.log");
    EXPECT_EQ(e2e::CountOf(log, "autoplay: location 1 day 1 done in "), 1) << log;
    EXPECT_EQ(e2e::CountOf(log, "autoplay: location "), 1);
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_NE(line.rfind("warning: ", 0), 0u) << line;
        EXPECT_NE(line.rfind("error: ", 0), 0u) << line;
    }

    auto store = e2e::ReadStore(dir.path);
    EXPECT_EQ(e2e::StoreInt(store, "_currentLocationIndex"), 0);
    EXPECT_EQ(e2e::StoreInt(store, "_currentDay"), 1);
    EXPECT_EQ(e2e::StoreInt(store, "currentLevel"), 2);
    EXPECT_GE(e2e::StoreInt(store, "money"), 0);
    // The first day's delivered pieces were let go at the day change.
    for (const auto& [key, value] : store) EXPECT_FALSE(!key.empty() && std::isdigit(key[0])) << key;
}

}  // namespace
