// The executable's command line and its refusals: one line on standard error and a non-zero exit.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>

#include "e2e/e2e_support.h"

namespace {

using e2e::RunGame;
using e2e::ScratchDir;

TEST(Cli, BadArgumentsEndWithOneLineAndNonZeroExit) {
    const char* cases[] = {"--no-such-option",
                           "--frames",
                           "--frames ten",
                           "--width 3",
                           "--data-dir",
                           "--autoplay --autoplay-days 0",
                           "--autoplay-days 2",
                           "--autoplay --replay x",
                           "--screenshot \"\"",
                           "--replay \"\"",
                           "--frames \" 5\"",
                           "--frames +5",
                           "--frames 99999999999999999999"};
    for (const char* args : cases) {
        e2e::RunResult r = RunGame(args);
        EXPECT_NE(r.code, 0) << args;
        EXPECT_EQ(e2e::CountOf(r.err, "\n"), 1) << args << ": " << r.err;
    }
}

TEST(Cli, FramesTakeUpToTwoToTheFortyInSixtyFourBits) {
    // The bound itself is past what a 32-bit long holds; --help stops the run once the line is read.
    struct Case {
        const char* frames;
        bool taken;
    } cases[] = {{"1099511627776", true}, {"1099511627777", false}};
    for (const Case& c : cases) {
        e2e::RunResult r = RunGame(std::string("--frames ") + c.frames + " --help");
        EXPECT_EQ(r.code == 0, c.taken) << c.frames << ": " << r.err;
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

// A folder the system will not let us write in is a line about the folder, not about a damaged store.
TEST(Cli, DataDirectoryThatTakesNoFileIsALineAboutTheFolder) {
    e2e::RunResult r = RunGame("--headless --frames 1 --data-dir /proc");
    EXPECT_NE(r.code, 0);
    EXPECT_EQ(e2e::CountOf(r.err, "\n"), 1) << r.err;
    EXPECT_NE(r.err.find("/proc: cannot write in the data directory"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("--reset-save"), std::string::npos) << r.err;
}

TEST(Cli, UnusableDataDirectoryIsOneLine) {
    ScratchDir d("file");
    std::ofstream(d.path / "plain-file") << "x";
    e2e::RunResult r = RunGame("--headless --frames 1 --data-dir " + (d.path / "plain-file").string());
    EXPECT_NE(r.code, 0);
    EXPECT_EQ(e2e::CountOf(r.err, "\n"), 1) << r.err;
}

// Refusals that must come before the first frame: nothing runs, so no store is even created.
TEST(Cli, UnusableOutputsAreRefusedBeforeTheFirstFrame) {
    ScratchDir d("outputs");
    e2e::fs::create_directories(d.path / "folder");
    const std::string data = " --data-dir " + (d.path / "data").string();
    const struct {
        std::string args;
        const char* says;
    } cases[] = {
        {"--headless --frames 5 --screenshot /nonexistent/dir/shot.png", "cannot be written"},
        {"--headless --frames 5 --screenshot " + (d.path / "folder").string(), "is a folder"},
        {"--headless --frames 5 --replay " + (d.path / "folder").string(), "is a folder"},
        // A device takes any write and keeps nothing: the shot would be lost with a zero exit.
        {"--headless --frames 5 --screenshot /dev/full", "not a plain file"},
    };
    for (const auto& c : cases) {
        e2e::RunResult r = RunGame(c.args + data);
        EXPECT_NE(r.code, 0) << c.args;
        EXPECT_EQ(e2e::CountOf(r.err, "\n"), 1) << c.args << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_FALSE(e2e::fs::exists(d.path / "data" / "prefs.sqlite")) << c.args;
    }
}

// A store the game cannot read is refused in one line that names the way out, and kept as it is;
// --reset-save moves it aside whole and starts fresh.
TEST(Cli, UnreadableStoreIsRefusedAndResetSaveMovesItAside) {
    const struct {
        const char* rows;
        const char* says;
    } cases[] = {
        {"INSERT INTO prefs VALUES (NULL, 1);", "has no key"},
        {"INSERT INTO prefs VALUES ('money', 'lots');", "\"money\""},
        {"INSERT INTO prefs VALUES ('currentLevel', 4294967301);", "\"currentLevel\""},
        {"INSERT INTO prefs VALUES ('_currentDay', 1.5);", "\"_currentDay\""},
        {"INSERT INTO prefs VALUES ('soundVolume', 'loud');", "\"soundVolume\""},
        {"INSERT INTO prefs VALUES ('graphicsProfile', 0.5);", "\"graphicsProfile\""},
    };
    for (const auto& c : cases) {
        ScratchDir d("unreadable");
        const e2e::fs::path file = d.path / "prefs.sqlite";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, (std::string("CREATE TABLE prefs (key TEXT PRIMARY KEY, value);") + c.rows).c_str(),
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
        const std::string before = e2e::ReadFile(file);
        const std::string data = " --data-dir " + d.path.string();

        e2e::RunResult r = RunGame("--headless --frames 5" + data);
        EXPECT_NE(r.code, 0) << c.rows;
        EXPECT_EQ(e2e::CountOf(r.err, "\n"), 1) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--reset-save"), std::string::npos) << r.err;
        EXPECT_EQ(e2e::ReadFile(file), before) << c.rows;

        r = RunGame("--headless --frames 5 --reset-save" + data);
        EXPECT_EQ(r.code, 0) << r.err;
        std::string aside;
        for (const auto& entry : e2e::fs::directory_iterator(d.path)) {
            std::string name = entry.path().filename().string();
            if (name.rfind("prefs.sqlite.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos)
                aside = entry.path().string();
        }
        ASSERT_FALSE(aside.empty()) << c.rows;
        EXPECT_EQ(e2e::ReadFile(aside), before);
        auto fresh = e2e::ReadStore(d.path);
        EXPECT_EQ(fresh["money"], "0") << "a fresh store was begun";
        EXPECT_EQ(fresh.count("currentLevel") + fresh.count("_currentDay"), 0u);
    }
}

// A store holding SQL of its own (a trigger that refuses the game's writes) is not the game's: it is
// refused at start in one line and left as it is.
TEST(Cli, StoreHoldingATriggerIsRefusedAtStart) {
    ScratchDir d("refusing");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((d.path / "prefs.sqlite").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE prefs (key TEXT PRIMARY KEY, value);"
                           "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key <> '.write-check' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string before = e2e::ReadFile(d.path / "prefs.sqlite");
    e2e::RunResult r = RunGame("--headless --frames 60 --data-dir " + d.path.string());
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_EQ(e2e::CountOf(r.err, "\n"), 1) << r.err;
    EXPECT_NE(r.err.find("not the game's save store"), std::string::npos) << r.err;
    EXPECT_EQ(e2e::ReadFile(d.path / "prefs.sqlite"), before);
}

// A refused store whose last commits still wait in its write-ahead log: the refusal leaves the
// store, the log and the shared-memory file byte for byte, and --reset-save moves all three.
TEST(Cli, RefusedStoreKeepsItsLogsAndResetSaveMovesAllThree) {
    ScratchDir d("wal");
    const e2e::fs::path file = d.path / "prefs.sqlite";
    const char* names[] = {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-shm"};
    // A child keeps the store open and is killed, as a crash would leave it.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(
            db,
            "PRAGMA journal_mode=WAL; CREATE TABLE prefs (key TEXT PRIMARY KEY, value);"
            "INSERT INTO prefs VALUES ('money', 2270); INSERT INTO prefs VALUES ('currentLevel', 'x');",
            nullptr, nullptr, nullptr);
        ::_exit(0);  // no close: the log stays
    }
    ::waitpid(child, nullptr, 0);
    std::map<std::string, std::string> before;
    for (const char* n : names) {
        ASSERT_TRUE(e2e::fs::exists(d.path / n)) << n;
        before[n] = e2e::ReadFile(d.path / n);
    }
    const std::string data = " --data-dir " + d.path.string();
    e2e::RunResult r = RunGame("--headless --frames 5" + data);
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find("\"currentLevel\""), std::string::npos) << r.err;
    for (const char* n : names) EXPECT_TRUE(e2e::ReadFile(d.path / n) == before[n]) << n << " changed";

    r = RunGame("--headless --frames 5 --reset-save" + data);
    EXPECT_EQ(r.code, 0) << r.err;
    int moved = 0;
    for (const auto& entry : e2e::fs::directory_iterator(d.path)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("prefs.sqlite.damaged-", 0) != 0) continue;
        std::string suffix =
            name.size() > 4 && name[name.size() - 4] == '-' ? name.substr(name.size() - 4) : "";
        ++moved;
        EXPECT_TRUE(e2e::ReadFile(entry.path()) == before["prefs.sqlite" + suffix]) << name;
    }
    EXPECT_EQ(moved, 3);
}

// A plain file is the only thing the game writes in its data directory: a FIFO, a folder or a link
// in place of one of its files stops the start in one line, and nothing is written through it.
TEST(Cli, NotAPlainFileInPlaceOfTheGamesFilesIsRefusedAtStart) {
    for (const char* name : {"prefs.sqlite", "ferrous.log", "analytics.jsonl", "attribution.jsonl",
                             "analytics.jsonl.tmp", "prefs.sqlite-wal"}) {
        for (int kind = 0; kind < 3; ++kind) {
            ScratchDir d("kinds");
            const e2e::fs::path path = d.path / name;
            const e2e::fs::path outside = d.path / "outside";
            std::ofstream(outside) << "keep";
            if (kind == 0) {
                ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            } else if (kind == 1) {
                e2e::fs::create_directories(path);
            } else {
                e2e::fs::create_symlink(outside, path);
            }
            e2e::RunResult r = RunGame("--headless --frames 5 --data-dir " + d.path.string());
            EXPECT_NE(r.code, 0) << name << " " << kind;
            EXPECT_EQ(e2e::CountOf(r.err, "\n"), 1) << name << " " << kind << ": " << r.err;
            EXPECT_NE(r.err.find("not a plain file"), std::string::npos) << r.err;
            EXPECT_EQ(e2e::ReadFile(outside), "keep");
        }
    }
}

// SIGTERM or SIGINT ends a headless run as its last frame would: the quit hooks run (the day's
// minutes are saved) and the store is committed, with a zero exit.
TEST(Cli, TermAndInterruptQuitCleanly) {
    for (int sig : {SIGTERM, SIGINT}) {
        ScratchDir d("signal");
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
            std::freopen("/dev/null", "w", stderr);
            ::execl(FERROUS_EXE, FERROUS_EXE, "--headless", "--data-dir", d.path.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Well into the run: the day has started.
        for (int i = 0;
             i < 1000 && e2e::CountOf(e2e::ReadFile(d.path / "ferrous.log"), "Saving this date") == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ::kill(child, sig);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << sig << " ended the run uncleanly";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(e2e::ReadStore(d.path).count("spentTime"), 1u) << "the quit hooks ran and were committed";
    }
}

// The data directory is held for the whole run: a second instance on it stops at once.
TEST(Cli, SecondInstanceOnOneDataDirectoryIsRefused) {
    ScratchDir d("twice");
    pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::freopen("/dev/null", "w", stderr);
        ::execl(FERROUS_EXE, FERROUS_EXE, "--headless", "--frames", "100000000", "--data-dir", d.path.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The log is opened once the directory is held.
    for (int i = 0; i < 1000 && !e2e::fs::exists(d.path / "ferrous.log"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    e2e::RunResult r = RunGame("--headless --frames 5 --data-dir " + d.path.string());
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    EXPECT_NE(r.code, 0);
    EXPECT_EQ(e2e::CountOf(r.err, "\n"), 1) << r.err;
    EXPECT_NE(r.err.find("another instance of ferrous uses this data directory"), std::string::npos) << r.err;

    r = RunGame("--headless --frames 5 --data-dir " + d.path.string());
    EXPECT_EQ(r.code, 0) << "the hold ends with the process: " << r.err;
}

}  // namespace
