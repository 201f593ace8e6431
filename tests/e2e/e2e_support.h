#pragma once
// Helpers for tests that run the real executable: a scratch directory, a run with its exit code and
// standard error, and readers for what a run leaves behind (the store, the log).
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace e2e {

namespace fs = std::filesystem;

struct RunResult {
    int code = -1;
    std::string err;
};

// Runs the program `exe` with `args` (offscreen video); standard error is captured, standard output
// dropped.
inline RunResult RunProgram(const std::string& exe, const std::string& args) {
    std::string cmd = "SDL_VIDEODRIVER=offscreen " + exe + " " + args + " 2>&1 1>/dev/null";
    RunResult r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf;
    while (fgets(buf.data(), int(buf.size()), p)) r.err += buf.data();
    int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

#ifdef FERROUS_DRIVE_PLAN
// Runs the drive planner, which writes the finger replay that collects junk and unloads it to
// `replay`; returns what it printed (its "frames N" and "delivered ..." lines).
inline std::string RunDrivePlan(const fs::path& replay) {
    std::string cmd = std::string(FERROUS_DRIVE_PLAN) + " " + replay.string();
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return out;
    std::array<char, 256> buf;
    while (fgets(buf.data(), int(buf.size()), p)) out += buf.data();
    EXPECT_EQ(::pclose(p), 0) << out;
    return out;
}
#endif

// Runs ferrous with `args`, as RunProgram does.
inline RunResult RunGame(const std::string& args) {
    return RunProgram(FERROUS_EXE, args);
}

// A fresh directory under the system's temporary folder, removed again at the end of the test.
struct ScratchDir {
    explicit ScratchDir(const std::string& tag)
        : path(fs::temp_directory_path() / ("ferrous-e2e-" + tag + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchDir() { fs::remove_all(path); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    fs::path path;
};

inline std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline int CountOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// Every row of the store's prefs table, values as text; empty when there is no readable store.
inline std::map<std::string, std::string> ReadStore(const fs::path& dataDir) {
    std::map<std::string, std::string> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((dataDir / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* v = sqlite3_column_text(st, 1);
        out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
            v ? reinterpret_cast<const char*>(v) : "";
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

inline long long StoreInt(const std::map<std::string, std::string>& store, const std::string& key) {
    auto it = store.find(key);
    return it == store.end() ? 0 : std::stoll(it->second);
}

}  // namespace e2e
