// The real executable: offscreen screenshots and input replay.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/e2e_support.h"

namespace fs = std::filesystem;

namespace {

using e2e::RunResult;

// Launches the game for a few frames and checks the exit code, the text on stderr and the files
// written. Two tests expect success: one reads the picture's size straight from the PNG header,
// the other only needs a valid script to run to its end. The other two expect a nonzero exit and a
// message naming the file at fault. Each test works in its own scratch directory.
RunResult Ferrous(const std::string& args) {
    return e2e::RunGame(args);
}

// Width and height from a PNG's header.
bool PngSize(const fs::path& file, int& w, int& h) {
    std::ifstream in(file, std::ios::binary);
    // A PNG starts with an 8-byte signature, then the length and type of its first chunk, 4 bytes
    // each, so the width begins at byte 16 and the height at byte 20.
    unsigned char b[24] = {};
    // A missing file or one shorter than 24 bytes ends here, with w and h unchanged.
    if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return false;
    if (b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return false;
    // Both numbers are stored high byte first: the bytes 0, 0, 5, 0 give 5 * 256 = 1280.
    w = (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
    h = (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
    return true;
}

TEST(RenderE2E, HeadlessScreenshotWritesTheLastFrameAsPng) {
    e2e::ScratchDir scratch("render-shot");
    const fs::path& d = scratch.path;
    fs::path shot = d / "shot.png";
    RunResult r = Ferrous("--headless --frames 30 --screenshot " + shot.string() + " --data-dir " +
                          (d / "data").string());
    ASSERT_EQ(r.code, 0) << r.err;
    int w = 0, h = 0;
    ASSERT_TRUE(PngSize(shot, w, h));
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    // Writes over the first picture, so finding 320 by 200 afterwards also shows that an existing
    // file is replaced.
    r = Ferrous("--headless --frames 2 --width 320 --height 200 --screenshot " + shot.string() +
                " --data-dir " + (d / "data").string());
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_TRUE(PngSize(shot, w, h));
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
}

TEST(RenderE2E, ScreenshotThatCannotBeWrittenFailsNamingTheFile) {
    e2e::ScratchDir scratch("render-noshot");
    const fs::path& d = scratch.path;
    // The directory "missing" is never created, so the picture has nowhere to go.
    RunResult r = Ferrous("--headless --frames 1 --screenshot " + (d / "missing" / "shot.png").string() +
                          " --data-dir " + (d / "data").string());
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find("missing/shot.png"), std::string::npos) << r.err;
}

TEST(RenderE2E, MalformedReplayStopsBeforeTheFirstFrameNamingTheLine) {
    e2e::ScratchDir scratch("render-badreplay");
    const fs::path& d = scratch.path;
    fs::path bad = d / "bad.txt";
    std::ofstream(bad) << "# drive a little\n0 touch down 10 10\n5 touch mvoe 20 10\n";
    RunResult r =
        Ferrous("--headless --frames 10 --replay " + bad.string() + " --data-dir " + (d / "data").string());
    EXPECT_NE(r.code, 0);
    // Compares the whole of stderr, so even the usual data directory line must not come before the
    // error.
    EXPECT_EQ(r.err, "ferrous: " + bad.string() + ":3: unknown touch event \"mvoe\" (down, move or up)\n");
    EXPECT_FALSE(fs::exists(d / "data" / "prefs.sqlite")) << "nothing ran, nothing was saved";
    // The second case is a replay file that does not exist; it must fail as well, with its own
    // message.
    r = Ferrous("--headless --frames 10 --replay " + (d / "none.txt").string() + " --data-dir " +
                (d / "data").string());
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find("none.txt: cannot read the replay file"), std::string::npos) << r.err;
}

TEST(RenderE2E, ValidReplayDrivesARun) {
    e2e::ScratchDir scratch("render-replay");
    const fs::path& d = scratch.path;
    fs::path script = d / "drive.txt";
    std::ofstream(script)
        << "0 touch down 640 200\n3 touch move 700 260\n9 touch up\n10 key down M\n12 key up M\n";
    // The last event falls on frame 12, so all of the script is played within the 20 frames.
    RunResult r = Ferrous("--headless --dev --frames 20 --replay " + script.string() + " --data-dir " +
                          (d / "data").string());
    EXPECT_EQ(r.code, 0) << r.err;
}

}  // namespace
