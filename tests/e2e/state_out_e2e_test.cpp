// The state file a run leaves for black-box checks: where the crane stands and what became of the
// day's junk after a planned drive, read from outside exactly as another tool would.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "e2e/e2e_support.h"

namespace {

using nlohmann::json;

// Compares two state files: one from a short idle run, one from a run that plays a planned drive.
// MakePlan has the planner fill the replay file and takes from its output how many frames to run
// and how many deliveries to expect, so it must come before the run that plays the replay.
// ReadState turns each state file into JSON, and Length, Distance and Pieces reduce it to numbers
// the test can compare. The second test covers a state path that cannot be written.
struct Plan {
    int frames = 0;
    int delivered = 0;
};

// The drive planner's replay: drags to fitting junk, unloads it at the station.
Plan MakePlan(const e2e::fs::path& replay) {
    Plan plan;
    std::istringstream in(e2e::RunDrivePlan(replay));
    std::string word;
    // Reads word by word: the number after "frames" is taken at once, and each "delivered" adds
    // one. Without any output both stay 0, which the test's first assertions catch.
    while (in >> word) {
        if (word == "frames") in >> plan.frames;
        if (word == "delivered") ++plan.delivered;
    }
    return plan;
}

json ReadState(const e2e::fs::path& file) {
    // The false turns exceptions off: empty or broken text gives a discarded value, which fails
    // the is_object checks instead of throwing.
    return json::parse(e2e::ReadFile(file), nullptr, false);
}

double Length(const json& v) {
    return std::sqrt(v[0].get<double>() * v[0].get<double>() + v[1].get<double>() * v[1].get<double>() +
                     v[2].get<double>() * v[2].get<double>());
}

double Distance(const json& a, const json& b) {
    double s = 0.0;
    for (int i = 0; i < 3; ++i) s += std::pow(a[i].get<double>() - b[i].get<double>(), 2.0);
    return std::sqrt(s);
}

int Pieces(const json& state) {
    const json& p = state["pieces"];
    // A piece that changes state moves between these four counts and leaves the sum alone: 10
    // active become 8 active and 2 delivered, still 10. outsideOpenGround stays out of the sum and
    // is checked separately.
    return p["active"].get<int>() + p["passive"].get<int>() + p["onMagnet"].get<int>() +
           p["delivered"].get<int>();
}

class StateOut : public ::testing::Test {
protected:
    e2e::ScratchDir run{"state-out"};
};

TEST_F(StateOut, APlannedDriveLeavesTheCraneMovedAndTheDeliveredPiecesCounted) {
    e2e::fs::path replay = run.path / "replay.txt";
    Plan plan = MakePlan(replay);
    ASSERT_GT(plan.frames, 0);
    ASSERT_GE(plan.delivered, 2);

    e2e::fs::path start = run.path / "start.json";
    // This run has its own data directory, so the planned drive below also starts from a fresh
    // game and both files describe the same day's pieces.
    auto first = e2e::RunGame("--headless --frames 120 --data-dir " + (run.path / "fresh").string() +
                              " --state-out " + start.string());
    ASSERT_EQ(first.code, 0) << first.err;
    json before = ReadState(start);
    // Prints the raw text on failure, since a discarded value has nothing to show.
    ASSERT_TRUE(before.is_object()) << e2e::ReadFile(start);

    e2e::fs::path data = run.path / "data", end = run.path / "end.json";
    auto r = e2e::RunGame("--headless --frames " + std::to_string(plan.frames) + " --data-dir " +
                          data.string() + " --replay " + replay.string() + " --state-out " + end.string());
    ASSERT_EQ(r.code, 0) << r.err;
    json after = ReadState(end);
    ASSERT_TRUE(after.is_object()) << e2e::ReadFile(end);

    // The state file counts from 1: a fresh game is at location 1, day 1.
    EXPECT_EQ(after["location"], 1);
    EXPECT_EQ(after["day"], 1);
    // The same amount must come out of two separate outputs, the state file and the store.
    EXPECT_EQ(after["money"].get<long long>(), e2e::StoreInt(e2e::ReadStore(data), "money"));
    EXPECT_GT(after["money"].get<long long>(), 0);
    EXPECT_GT(Distance(before["crane"]["position"], after["crane"]["position"]), 1.0) << after.dump();
    // Directions must be unit vectors; the tolerance only leaves room for rounding.
    EXPECT_NEAR(Length(after["crane"]["forward"]), 1.0, 1e-4);
    EXPECT_NEAR(Length(after["crane"]["up"]), 1.0, 1e-4);

    EXPECT_EQ(before["pieces"]["delivered"], 0);
    EXPECT_EQ(before["pieces"]["onMagnet"], 0);
    EXPECT_GT(before["pieces"]["active"].get<int>(), 0);
    EXPECT_EQ(after["pieces"]["delivered"].get<int>(), plan.delivered);
    EXPECT_EQ(Pieces(after), Pieces(before)) << "every piece of the day is counted once";
    EXPECT_EQ(after["pieces"]["outsideOpenGround"], 0);
    for (auto* f : {&start, &end}) {
        int left = 0;
        // Counts names that begin with the state file's name plus ".tmp", whatever follows; the
        // finished file itself does not match.
        for (const auto& entry : e2e::fs::directory_iterator(run.path))
            left += entry.path().filename().string().find(f->filename().string() + ".tmp") == 0;
        EXPECT_EQ(left, 0) << "no temporary file stays behind";
    }
}

TEST_F(StateOut, AFileThatCannotBeWrittenStopsTheRunBeforeItsFirstFrame) {
    e2e::fs::path data = run.path / "data";
    auto r = e2e::RunGame("--headless --frames 1 --data-dir " + data.string() + " --state-out " +
                          (run.path / "missing" / "state.json").string());
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find("state.json: cannot be written"), std::string::npos) << r.err;
    // The missing store shows that the path is tried before the game saves anything.
    EXPECT_FALSE(e2e::fs::exists(data / "prefs.sqlite")) << "nothing saved";
}

}  // namespace
