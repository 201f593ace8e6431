// The station is solid from outside too: a finger replay drives the crane straight at the shredder,
// then along its front and the belt's, and the state file the run leaves puts the crane outside the
// station's footprint, slid past the machine.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/e2e_support.h"

namespace {

using nlohmann::json;

TEST(StationE2E, DrivenAtTheStationAndAlongItTheCraneStaysOutside) {
    e2e::ScratchDir run("station");
    e2e::fs::path replay = run.path / "replay.txt";
    // The first touch starts the day; then straight up the screen (away from the viewer, at the
    // first location's station ahead of the spawn), then up and to the right, along its front.
    std::ofstream(replay) << "120 touch down 640 300\n122 touch up\n"
                             "160 touch down 640 360\n161 touch move 640 460\n"
                             "280 touch move 711 431\n380 touch up\n";
    e2e::fs::path state = run.path / "state.json";
    auto r = e2e::RunGame("--headless --frames 420 --data-dir " + (run.path / "data").string() +
                          " --replay " + replay.string() + " --state-out " + state.string());
    ASSERT_EQ(r.code, 0) << r.err;
    json s = json::parse(e2e::ReadFile(state), nullptr, false);
    ASSERT_TRUE(s.is_object()) << e2e::ReadFile(state);
    ASSERT_EQ(s["location"], 1);
    const json& p = s["crane"]["position"];
    double x = p[0].get<double>(), z = p[2].get<double>();
    // The first location's station stands at (0, 8): the machine 2.6 m square round it, the belt
    // 1.4 m wide from 1.4 m to 7 m along +x. The first crane is 2 m wide: its centre keeps at least
    // most of that half-width off both.
    const double half = 0.9;
    bool inMachine = std::abs(x) < 1.3 + half && std::abs(z - 8.0) < 1.3 + half;
    bool onBelt = x > 1.4 - half && x < 7.0 + half && std::abs(z - 8.0) < 0.7 + half;
    EXPECT_FALSE(inMachine || onBelt) << "the crane stands at " << x << ", " << z;
    EXPECT_GT(x, 3.0) << "slid along the front";
    EXPECT_LT(z, 8.0) << "still in front of the station";
    EXPECT_NEAR(s["crane"]["up"][1].get<double>(), 1.0, 1e-4) << "flat on the ground";
}

}  // namespace
