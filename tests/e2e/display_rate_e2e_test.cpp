// The same game at any display rate: a planned drive replayed while the display pretends to run at
// 30, 60, 144 and 240 Hz ends with the crane in the same place and the same save.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "e2e/e2e_support.h"

namespace {

using nlohmann::json;

int PlanFrames(const e2e::fs::path& replay) {
    std::istringstream in(e2e::RunDrivePlan(replay));
    std::string word;
    int frames = 0;
    while (in >> word)
        if (word == "frames") in >> frames;
    return frames;
}

TEST(DisplayRate, APlannedDriveEndsTheSameAtEveryDisplayRate) {
    e2e::ScratchDir run("display-rate");
    e2e::fs::path replay = run.path / "replay.txt";
    int frames = PlanFrames(replay);
    ASSERT_GT(frames, 0);

    json reference;
    std::map<std::string, std::string> referenceStore;
    for (int hz : {60, 30, 144, 240}) {
        SCOPED_TRACE(std::to_string(hz) + " Hz");
        e2e::fs::path data = run.path / ("data-" + std::to_string(hz));
        e2e::fs::path state = run.path / ("state-" + std::to_string(hz) + ".json");
        auto r = e2e::RunGame("--headless --display-hz " + std::to_string(hz) + " --frames " +
                              std::to_string(frames) + " --data-dir " + data.string() + " --replay " +
                              replay.string() + " --state-out " + state.string());
        ASSERT_EQ(r.code, 0) << r.err;
        json s = json::parse(e2e::ReadFile(state), nullptr, false);
        ASSERT_TRUE(s.is_object());
        auto store = e2e::ReadStore(data);
        // The wall clock at the save and the install's random seed for event ids, not the game's.
        store.erase("savedTime");
        store.erase("eventSeed");
        if (hz == 60) {
            reference = s;
            referenceStore = store;
            EXPECT_GT(s["pieces"]["delivered"].get<int>(), 0) << "the drive did something";
            continue;
        }
        double d = 0.0;
        for (int i = 0; i < 3; ++i)
            d += std::pow(
                s["crane"]["position"][i].get<double>() - reference["crane"]["position"][i].get<double>(),
                2.0);
        EXPECT_LT(std::sqrt(d), 0.01) << s.dump() << "\n" << reference.dump();
        EXPECT_EQ(s["pieces"], reference["pieces"]);
        EXPECT_EQ(s["money"], reference["money"]);
        EXPECT_EQ(store, referenceStore);
    }
}

}  // namespace

namespace {

// No frame due ever ends the run: it must still end.
TEST(DisplayRate, ARunOfNoFramesEndsAtOnce) {
    e2e::ScratchDir run("no-frames");
    for (std::string rate : {"", " --display-hz 144"}) {
        auto r = e2e::RunGame("--headless --frames 0 --data-dir " + run.path.string() + rate);
        EXPECT_EQ(r.code, 0) << rate << ": " << r.err;
    }
}

}  // namespace
