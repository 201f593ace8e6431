// Driving end to end: a finger replay planned from the shipped content drags the crane from the spawn
// to fitting active junk, steers its magnet into the station and lets go. After the line has run,
// the store holds the delivered pieces as gone and the money has grown by what their kilograms pay.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace {

using e2e::ScratchDir;

struct Plan {
    int frames = 0;
    int owed = 0;   // 10 for every whole kilogram of every delivered piece
    int money = 0;  // what the planner's own run was paid
    std::vector<std::pair<int, float>> delivered;
};

Plan MakePlan(const e2e::fs::path& replay) {
    Plan plan;
    std::istringstream in(e2e::RunDrivePlan(replay));
    std::string word;
    while (in >> word) {
        if (word == "frames") in >> plan.frames;
        if (word == "owed") in >> plan.owed;
        if (word == "money") in >> plan.money;
        if (word == "delivered") {
            std::pair<int, float> d;
            in >> d.first >> d.second;
            plan.delivered.push_back(d);
        }
    }
    return plan;
}

TEST(Drive, PlannedDragsCollectJunkAndUnloadItForMoney) {
    ScratchDir run("drive");
    e2e::fs::path replay = run.path / "replay.txt";
    Plan plan = MakePlan(replay);
    ASSERT_GT(plan.frames, 0);
    ASSERT_GE(plan.delivered.size(), 2u) << "the magnet pulled pieces and unloaded them";

    e2e::fs::path data = run.path / "data";
    auto r = e2e::RunGame("--headless --frames " + std::to_string(plan.frames) + " --data-dir " +
                          data.string() + " --replay " + replay.string());
    ASSERT_EQ(r.code, 0) << r.err;
    auto store = e2e::ReadStore(data);
    int wholeKg = 0;
    for (auto& [id, weight] : plan.delivered) {
        EXPECT_EQ(e2e::StoreInt(store, std::to_string(id)), 1) << id << " saved as gone";
        wholeKg += int(weight);
    }
    EXPECT_EQ(plan.owed, 10 * wholeKg);
    long long money = e2e::StoreInt(store, "money");
    EXPECT_EQ(money, plan.money) << "the game repeats the planned run";
    // Every coin has landed: the line paid exactly the pieces' whole kilograms, nothing more.
    EXPECT_EQ(e2e::StoreInt(store, "FinalProductCounter"), 0);
    EXPECT_EQ(money, 10 * wholeKg);
    std::string log = e2e::ReadFile(data / "ferrous.log");
    EXPECT_EQ(log.find("error"), std::string::npos) << log;
}

}  // namespace
