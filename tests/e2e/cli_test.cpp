// The executable's command line and its refusals: one line on standard error and a non-zero exit.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>

#include "e2e/e2e_support.h"

namespace {

using e2e::RunGame;
using e2e::ScratchDir;

TEST(Cli, BadArgumentsEndWithOneLineAndNonZeroExit) {
    const char* cases[] = {"--no-such-option", "--frames", "--frames ten", "--width 3", "--data-dir"};
    for (const char* args : cases) {
        e2e::RunResult r = RunGame(args);
        EXPECT_NE(r.code, 0) << args;
        EXPECT_EQ(e2e::CountOf(r.err, "\n"), 1) << args << ": " << r.err;
    }
}

TEST(Cli, HelpPrintsUsageAndSucceeds) {
    std::string cmd = std::string(FERROUS_EXE) + " --help";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    EXPECT_EQ(WEXITSTATUS(::pclose(p)), 0);
    EXPECT_NE(out.find("usage: ferrous"), std::string::npos);
}

TEST(Cli, HeadlessRunLeavesTheStoreAndLog) {
    ScratchDir d("run");
    e2e::RunResult r = RunGame("--headless --frames 600 --data-dir " + d.path.string());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(e2e::fs::exists(d.path / "ferrous.log"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((d.path / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr), SQLITE_OK)
        << "the prefs table exists";
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST(Cli, DamagedStoreStopsTheGameAndIsKept) {
    ScratchDir d("damaged");
    const std::string garbage = "not a database";
    std::ofstream(d.path / "prefs.sqlite") << garbage;
    e2e::RunResult r = RunGame("--headless --frames 5 --data-dir " + d.path.string());
    EXPECT_NE(r.code, 0);
    EXPECT_EQ(e2e::CountOf(r.err, "\n"), 1) << r.err;
    EXPECT_NE(r.err.find("prefs.sqlite"), std::string::npos) << r.err;
    EXPECT_EQ(e2e::ReadFile(d.path / "prefs.sqlite"), garbage);
}

TEST(Cli, UnusableDataDirectoryIsOneLine) {
    ScratchDir d("file");
    std::ofstream(d.path / "plain-file") << "x";
    e2e::RunResult r = RunGame("--headless --frames 1 --data-dir " + (d.path / "plain-file").string());
    EXPECT_NE(r.code, 0);
    EXPECT_EQ(e2e::CountOf(r.err, "\n"), 1) << r.err;
}

}  // namespace
