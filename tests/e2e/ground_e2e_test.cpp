// The yard grows over a location's days: the real executable, headless, driven by the developer key
// L, photographed from the same camera pose on successive days.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "e2e/e2e_support.h"
#include "e2e/picture.h"

namespace fs = std::filesystem;

namespace {

// The commonest colour (in steps of 16) of the picture's middle, where the yard is open on every day,
// averaged over the pixels of that step: the open ground as lit and fogged from this pose.
std::array<int, 3> MiddleColour(const e2e::Picture& p) {
    std::map<int, std::array<long, 4>> buckets;  // key -> r, g, b sums and count
    for (int y = p.h * 2 / 5; y < p.h * 3 / 5; ++y)
        for (int x = p.w * 2 / 5; x < p.w * 3 / 5; ++x) {
            const unsigned char* c = &p.px[size_t((y * p.w + x) * 3)];
            auto& b = buckets[(c[0] / 16) * 256 + (c[1] / 16) * 16 + c[2] / 16];
            b[0] += c[0], b[1] += c[1], b[2] += c[2], b[3] += 1;
        }
    auto best = buckets.begin();
    for (auto it = buckets.begin(); it != buckets.end(); ++it)
        if (it->second[3] > best->second[3]) best = it;
    const auto& b = best->second;
    return {int(b[0] / b[3]), int(b[1] / b[3]), int(b[2] / b[3])};
}

class GroundE2E : public ::testing::Test {
protected:
    // Runs the game on data directory `name` to `frames` with L pressed at frame 200, small and
    // headless, and reads its last frame.
    e2e::Picture Shot(const std::string& name, int frames) {
        fs::path png = dir / (name + ".png");
        auto r = e2e::RunGame("--headless --dev --width 320 --height 180 --data-dir " +
                              (dir / name).string() + " --frames " + std::to_string(frames) + " --replay " +
                              replay.string() + " --screenshot " + png.string());
        EXPECT_EQ(r.code, 0) << r.err;
        e2e::Picture p;
        EXPECT_TRUE(p.Load(png)) << name;
        return p;
    }
    void SetUp() override { std::ofstream(replay) << "200 key down L\n202 key up L\n"; }
    e2e::ScratchDir scratch{"ground"};
    fs::path dir = scratch.path;
    fs::path replay = dir / "next-day.replay";
};

TEST_F(GroundE2E, TheOpenGroundGrowsFromDayToDayOfTheFirstLocation) {
    // With L at frame 200: 1.5 s of day complete, 1 s to the start point, 0.5 s, then the 7 s
    // look-around, which by frame 577 faces the middle of the yard; the next day is on by frame 1290,
    // seen in the driving view from the crane back at its spawn. The later runs resume at the saved
    // day 1.
    e2e::Picture look1 = Shot("look1", 577);
    e2e::Picture day1 = Shot("day1", 1290);
    for (const char* copy : {"look2", "day2"})
        fs::copy(dir / "day1", dir / copy, fs::copy_options::recursive);
    e2e::Picture look2 = Shot("look2", 577);
    e2e::Picture day2 = Shot("day2", 1290);
    ASSERT_FALSE(look1.px.empty() || look2.px.empty() || day1.px.empty() || day2.px.empty());

    // During a look-around the tiles joining the yard are marked, so the open ground is yesterday's.
    auto open = MiddleColour(look2);
    float yard0 = look1.Share(open[0], open[1], open[2], 12),
          yard1 = look2.Share(open[0], open[1], open[2], 12);
    EXPECT_GT(yard1, yard0 * 1.3f) << yard0 << " -> " << yard1;
    open = MiddleColour(day2);
    float seen1 = day1.Share(open[0], open[1], open[2], 12),
          seen2 = day2.Share(open[0], open[1], open[2], 12);
    EXPECT_GT(seen2, seen1 * 1.2f) << seen1 << " -> " << seen2;
}

}  // namespace
