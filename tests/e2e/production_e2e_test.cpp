// The production line end to end: a fresh game where the developer key S queues the station's 20 kg
// test piece at frame 200; by frame 1800 the piece has been shredded into products whose coins paid
// 200 money, and the owed product value went down by the 20 they stood for.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

int RunHeadless(const fs::path& dataDir, const std::string& extra) {
    std::string cmd = std::string(FERROUS_EXE) + " --headless --frames 1800 --data-dir " + dataDir.string() +
                      " " + extra + " >/dev/null 2>&1";
    return std::system(cmd.c_str());
}

std::map<std::string, long long> IntPrefs(const fs::path& dataDir) {
    std::map<std::string, long long> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((dataDir / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM prefs WHERE typeof(value) = 'integer'", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW)
        out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = sqlite3_column_int64(st, 1);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Dir {
    explicit Dir(const std::string& tag)
        : path(fs::temp_directory_path() / ("ferrous-e2e-" + tag + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Dir() { fs::remove_all(path); }
    fs::path path;
};

TEST(Production, TestPieceAtTheShredderBecomesMoney) {
    // Without the key the same run earns nothing: the start values of a fresh game.
    Dir idle("production-idle");
    ASSERT_EQ(RunHeadless(idle.path / "data", ""), 0);
    auto before = IntPrefs(idle.path / "data");
    EXPECT_EQ(before["money"], 0);
    EXPECT_EQ(before["FinalProductCounter"], 0);

    Dir run("production");
    fs::path replay = run.path / "replay.txt";
    std::ofstream(replay) << "200 key down S\n201 key up S\n";
    ASSERT_EQ(RunHeadless(run.path / "data", "--replay " + replay.string()), 0);
    auto after = IntPrefs(run.path / "data");
    EXPECT_EQ(after["money"] - before["money"], 200);
    EXPECT_EQ(after["FinalProductCounter"] - before["FinalProductCounter"], -20);

    std::string log = ReadFile(run.path / "data" / "ferrous.log");
    EXPECT_FALSE(log.empty());
    EXPECT_EQ(log.find("error"), std::string::npos) << log;
}

}  // namespace
