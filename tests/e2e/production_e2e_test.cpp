// The production line end to end: a fresh game where the developer key S queues the station's 20 kg
// test piece at frame 200; by frame 1800 the piece has been shredded into products whose coins paid
// 200 money. The piece counts as delivered, so the 20 it is owed when queued is paid off by then.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e/e2e_support.h"

namespace {

using e2e::ScratchDir;

int RunHeadless(const e2e::fs::path& dataDir, const std::string& extra) {
    return e2e::RunGame("--headless --frames 1800 --data-dir " + dataDir.string() + " " + extra).code;
}

TEST(Production, TestPieceAtTheShredderBecomesMoney) {
    // Without the key the same run earns nothing: the start values of a fresh game.
    ScratchDir idle("production-idle");
    ASSERT_EQ(RunHeadless(idle.path / "data", ""), 0);
    auto before = e2e::ReadStore(idle.path / "data");
    EXPECT_EQ(e2e::StoreInt(before, "money"), 0);
    EXPECT_EQ(e2e::StoreInt(before, "FinalProductCounter"), 0);

    ScratchDir run("production");
    e2e::fs::path replay = run.path / "replay.txt";
    std::ofstream(replay) << "200 key down S\n201 key up S\n";
    ASSERT_EQ(RunHeadless(run.path / "data", "--dev --replay " + replay.string()), 0);
    auto after = e2e::ReadStore(run.path / "data");
    EXPECT_EQ(e2e::StoreInt(after, "money") - e2e::StoreInt(before, "money"), 200);
    EXPECT_EQ(e2e::StoreInt(after, "FinalProductCounter"), 0) << "nothing for the next start to take back";

    std::string log = e2e::ReadFile(run.path / "data" / "ferrous.log");
    EXPECT_FALSE(log.empty());
    EXPECT_EQ(log.find("error"), std::string::npos) << log;
}

}  // namespace
