// The proving ground through the real executable: the walking driver walks into the parked crane,
// the digger takes over after 12 s and digs through a tile group, and the dug tiles are in the
// store after the run and stay gone in the next one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/e2e_support.h"
#include "e2e/picture.h"

namespace fs = std::filesystem;

namespace {

// Drags straight up the screen: the walker towards the crane's selecter in front of him, later the
// digger over the first tile group in front of it.
constexpr const char* kReplay =
    "10 touch down 640 300\n12 touch move 640 420\n120 touch up\n"
    "760 touch down 640 300\n762 touch move 640 420\n1000 touch up\n";

// Pixels of the walking driver's orange shirt.
int ShirtPixels(const fs::path& png) {
    e2e::Picture pic;
    if (!pic.Load(png)) return -1;
    int count = 0;
    for (size_t i = 0; i + 2 < pic.px.size(); i += 3) {
        int r = pic.px[i], g = pic.px[i + 1], b = pic.px[i + 2];
        if (r > 170 && g > 70 && g < 140 && b < 80) ++count;
    }
    return count;
}

int Zeros(const std::string& saved) {
    return e2e::CountOf("_" + saved, "_0_");
}

class ProvingE2E : public ::testing::Test {
protected:
    e2e::ScratchDir scratch{"proving"};
    fs::path dir = scratch.path;
    fs::path data = dir / "data";
    std::string Args(int frames) {
        return "--proving-ground --headless --data-dir " + data.string() + " --frames " +
               std::to_string(frames) + " --replay " + (dir / "replay.txt").string();
    }
};

TEST_F(ProvingE2E, WalkerGetsIntoTheCraneAndTheDiggerDigsTilesThatStayGone) {
    std::ofstream(dir / "replay.txt") << kReplay;

    // The walker is in view at the start and gone into the crane before the digger's turn.
    auto start = e2e::RunGame(Args(5) + " --screenshot " + (dir / "start.png").string());
    ASSERT_EQ(start.code, 0) << start.err;
    EXPECT_GT(ShirtPixels(dir / "start.png"), 200);
    fs::remove_all(data);
    auto inside = e2e::RunGame(Args(400) + " --screenshot " + (dir / "crane.png").string());
    ASSERT_EQ(inside.code, 0) << inside.err;
    EXPECT_EQ(ShirtPixels(dir / "crane.png"), 0);
    fs::remove_all(data);

    auto run = e2e::RunGame(Args(1100));
    ASSERT_EQ(run.code, 0) << run.err;
    auto store = e2e::ReadStore(data);
    ASSERT_TRUE(store.count("proving_dig_a")) << run.err;
    std::string dug = store["proving_dig_a"];
    EXPECT_EQ(dug.size(), 24u) << dug;  // twelve tiles, each "0_" or "1_"
    EXPECT_GE(Zeros(dug), 1) << dug;
    EXPECT_EQ(store["proving_dig_b"], "1_1_1_1_1_1_1_1_1_") << "the group beside the track is untouched";

    // A second run without input: the same tiles are still gone.
    fs::remove(dir / "replay.txt");
    std::ofstream(dir / "replay.txt") << "# nothing\n";
    auto again = e2e::RunGame(Args(60));
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(e2e::ReadStore(data)["proving_dig_a"], dug);
    EXPECT_EQ(again.err.find("DiggingTileGroup"), std::string::npos) << again.err;
}

}  // namespace
