// The desktop window as the player left it: its size comes back on the next run, a size on the command
// line wins, and headless runs neither read nor write it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "e2e/e2e_support.h"
#include "e2e/picture.h"

namespace {

using e2e::RunGame;
using e2e::ScratchDir;

// Writes one integer straight into the game's store, bypassing the game, so a test can plant
// values no run would save. The prefs table is not created here, so a game run must have made it
// first. An ASSERT failure returns from this helper only; the calling test goes on.
void PutInt(const e2e::fs::path& dataDir, const std::string& key, int value) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dataDir / "prefs.sqlite").c_str(), &db), SQLITE_OK);
    std::string sql =
        "INSERT OR REPLACE INTO prefs(key, value) VALUES('" + key + "', " + std::to_string(value) + ")";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// EXPECT is used because gtest's ASSERT macros need a void function. After a failed load the test
// is marked failed, but the picture is still returned.
e2e::Picture Shot(const e2e::fs::path& file) {
    e2e::Picture p;
    EXPECT_TRUE(p.Load(file)) << file;
    return p;
}

TEST(WindowMemory, TheWindowSizeComesBackAndTheCommandLineWins) {
    ScratchDir d("window");
    // The leading space lets this follow any options. All runs in the test share the directory, so
    // each one starts from what the last one saved.
    const std::string dir = " --mute --frames 3 --data-dir " + d.path.string();
    // A window (the offscreen video driver stands in for a display).
    e2e::RunResult r = RunGame("--width 900 --height 500" + dir);
    ASSERT_EQ(r.code, 0) << r.err;
    auto store = e2e::ReadStore(d.path);
    EXPECT_EQ(e2e::StoreInt(store, "windowWidth"), 900);
    EXPECT_EQ(e2e::StoreInt(store, "windowHeight"), 500);
    EXPECT_EQ(e2e::StoreInt(store, "windowFullscreen"), 0);
    EXPECT_TRUE(store.count("windowX") && store.count("windowY"));

    const e2e::fs::path shot = d.path / "shot.png";
    // No size is given, so 900 by 500 can only come from the store.
    r = RunGame("--screenshot " + shot.string() + dir);
    ASSERT_EQ(r.code, 0) << r.err;
    e2e::Picture p = Shot(shot);
    EXPECT_EQ(p.w, 900);
    EXPECT_EQ(p.h, 500);

    r = RunGame("--width 640 --height 400 --screenshot " + shot.string() + dir);
    ASSERT_EQ(r.code, 0) << r.err;
    p = Shot(shot);
    EXPECT_EQ(p.w, 640);
    EXPECT_EQ(p.h, 400);
}

TEST(WindowMemory, HeadlessIgnoresItAndANonsenseSizeIsNotUsed) {
    ScratchDir d("window-headless");
    const std::string dir = " --mute --frames 3 --data-dir " + d.path.string();
    const e2e::fs::path shot = d.path / "shot.png";
    ASSERT_EQ(RunGame("--headless" + dir).code, 0);
    EXPECT_EQ(e2e::ReadStore(d.path).count("windowWidth"), 0u) << "a headless run has no window to remember";

    // The planted size differs from the expected 1280, so a headless run that read it would show
    // up as a 900-wide picture.
    PutInt(d.path, "windowWidth", 900);
    PutInt(d.path, "windowHeight", 500);
    e2e::RunResult r = RunGame("--headless --screenshot " + shot.string() + dir);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Shot(shot).w, 1280) << "headless draws the size it is given, default or not";

    // Only the width becomes nonsense; the stored height is still 500. The expected height of 720
    // shows that one bad value discards the pair.
    PutInt(d.path, "windowWidth", 3);
    r = RunGame("--screenshot " + shot.string() + dir);
    ASSERT_EQ(r.code, 0) << r.err;
    e2e::Picture p = Shot(shot);
    EXPECT_EQ(p.w, 1280);
    EXPECT_EQ(p.h, 720);
    EXPECT_EQ(e2e::StoreInt(e2e::ReadStore(d.path), "windowWidth"), 1280) << "the window that was opened";
}

}  // namespace
