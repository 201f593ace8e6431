// What a player sees in a terminal: one line naming the data directory, warnings and errors; the
// developer lines stay in ferrous.log unless --verbose asks for them.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "e2e/e2e_support.h"

namespace {

namespace fs = e2e::fs;
using e2e::CountOf;
using e2e::ReadFile;
using e2e::RunGame;
using e2e::ScratchDir;

// Checks what the game prints on each stream. Stdout reads standard output through a pipe for the
// options that print and exit, while the other tests take stderr from RunGame and compare it with
// ferrous.log or the store. Each test that plays the game has its own scratch directory.
std::string Stdout(const std::string& args) {
    // Drops stderr, so only text printed to standard output can satisfy the checks.
    std::string cmd = std::string(FERROUS_EXE) + " " + args + " 2>/dev/null";
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    // If the pipe cannot be opened the result is empty, and the version and help checks fail on
    // it.
    if (!p) return out;
    // A line longer than 511 characters arrives in several pieces, which are joined again in out.
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    ::pclose(p);
    return out;
}

TEST(Terminal, NormalRunShowsOnlyTheDataDirectory) {
    ScratchDir d("quiet");
    e2e::RunResult r = RunGame("--headless --frames 120 --data-dir " + d.path.string());
    ASSERT_EQ(r.code, 0) << r.err;
    // An exact comparison, so one extra line of any kind fails the test.
    EXPECT_EQ(r.err, "ferrous: data directory " + d.path.string() + "\n");
    std::string log = ReadFile(d.path / "ferrous.log");
    EXPECT_EQ(CountOf(log, "INIT\n"), 1) << "the developer lines still reach the log:\n" << log;
}

TEST(Terminal, VerboseShowsTheDeveloperLinesToo) {
    ScratchDir d("verbose");
    e2e::RunResult r = RunGame("--headless --verbose --frames 120 --data-dir " + d.path.string());
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(CountOf(r.err, "INIT\n"), 1) << r.err;
    EXPECT_EQ(CountOf(r.err, "ferrous: data directory "), 1) << r.err;
}

TEST(Terminal, VersionAndHelp) {
    std::string version = Stdout("--version");
    // rfind from position 0 can only match at the very start, so this tests the prefix.
    EXPECT_EQ(version.rfind("ferrous ", 0), 0u) << version;
    EXPECT_EQ(CountOf(version, "\n"), 1) << version;
    std::string help = Stdout("--help");
    for (const char* option : {"--dev", "--verbose", "--version", "--data-dir", "--replay"})
        EXPECT_NE(help.find(option), std::string::npos) << option << " missing from:\n" << help;
}

// M gives money only to a developer run; the same replay without --dev changes nothing.
TEST(Terminal, DeveloperKeysOnlyWithDev) {
    ScratchDir d("devkeys");
    fs::path replay = d.path / "m.txt";
    std::ofstream(replay) << "200 key down M\n201 key up M\n";
    for (bool dev : {false, true}) {
        // Separate directories keep the money of one run out of the other's store.
        fs::path data = d.path / (dev ? "dev" : "player");
        e2e::RunResult r = RunGame(std::string("--headless --frames 240 ") + (dev ? "--dev " : "") +
                                   "--replay " + replay.string() + " --data-dir " + data.string());
        ASSERT_EQ(r.code, 0) << r.err;
        // Both sides are booleans: the player run must stay below 100000, giving false, and the
        // developer run must reach it, giving true.
        EXPECT_EQ(e2e::StoreInt(e2e::ReadStore(data), "money") >= 100000, dev) << (dev ? "--dev" : "player");
    }
}

}  // namespace
