#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Result {
    int code = -1;
    std::string err;
};

// Runs the real executable; stderr is captured, stdout dropped.
Result RunGame(const std::string& args) {
    std::string cmd = std::string(FERROUS_EXE) + " " + args + " 2>&1 1>/dev/null";
    Result r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf;
    while (fgets(buf.data(), int(buf.size()), p)) r.err += buf.data();
    int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

int Lines(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

fs::path TempDir(const std::string& tag) {
    fs::path d = fs::temp_directory_path() / ("ferrous-e2e-" + tag + "-" + std::to_string(::getpid()));
    fs::remove_all(d);
    return d;
}

TEST(Cli, BadArgumentsEndWithOneLineAndNonZeroExit) {
    const char* cases[] = {"--no-such-option", "--frames", "--frames ten", "--width 3", "--data-dir"};
    for (const char* args : cases) {
        Result r = RunGame(args);
        EXPECT_NE(r.code, 0) << args;
        EXPECT_EQ(Lines(r.err), 1) << args << ": " << r.err;
    }
}

TEST(Cli, HelpPrintsUsageAndSucceeds) {
    std::string cmd = std::string(FERROUS_EXE) + " --help";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    std::array<char, 512> buf;
    while (fgets(buf.data(), int(buf.size()), p)) out += buf.data();
    EXPECT_EQ(WEXITSTATUS(::pclose(p)), 0);
    EXPECT_NE(out.find("usage: ferrous"), std::string::npos);
}

TEST(Cli, HeadlessRunLeavesTheStoreAndLog) {
    fs::path d = TempDir("run");
    Result r = RunGame("--headless --frames 600 --data-dir " + d.string());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::exists(d / "ferrous.log"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((d / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr), SQLITE_OK)
        << "the prefs table exists";
    sqlite3_finalize(st);
    sqlite3_close(db);
    fs::remove_all(d);
}

TEST(Cli, DamagedStoreStopsTheGameAndIsKept) {
    fs::path d = TempDir("damaged");
    fs::create_directories(d);
    {
        FILE* f = std::fopen((d / "prefs.sqlite").c_str(), "w");
        std::fputs("not a database", f);
        std::fclose(f);
    }
    Result r = RunGame("--headless --frames 5 --data-dir " + d.string());
    EXPECT_NE(r.code, 0);
    EXPECT_EQ(Lines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("prefs.sqlite"), std::string::npos) << r.err;
    EXPECT_EQ(fs::file_size(d / "prefs.sqlite"), std::string("not a database").size());
    fs::remove_all(d);
}

TEST(Cli, UnusableDataDirectoryIsOneLine) {
    fs::path f = TempDir("file");
    {
        FILE* fp = std::fopen(f.c_str(), "w");
        std::fclose(fp);
    }
    Result r = RunGame("--headless --frames 1 --data-dir " + f.string());
    EXPECT_NE(r.code, 0);
    EXPECT_EQ(Lines(r.err), 1) << r.err;
    fs::remove(f);
}

}  // namespace
