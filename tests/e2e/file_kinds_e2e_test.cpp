// Seeded, bounded: random kinds of file (a FIFO, a folder, a link out of the directory, a device, an
// empty or garbage file, a huge sparse one) in place of the files the game reads and writes in its
// data directory. Every run ends by itself, either playing or refused in one line, and nothing outside
// the data directory is ever written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "e2e/e2e_support.h"

namespace fs = std::filesystem;

namespace {

TEST(FileKinds, AnyKindOfFileInTheDataDirectoryIsPlayedOrRefusedInOneLine) {
    const char* names[] = {"prefs.sqlite",      "prefs.sqlite-wal",    "prefs.sqlite-shm",
                           "ferrous.log",       "ferrous.log.1",       "analytics.jsonl",
                           "attribution.jsonl", "analytics.jsonl.tmp", "analytics.rejected.jsonl"};
    e2e::ScratchDir scratch("file-kinds");
    const fs::path outside = scratch.path / "outside";
    std::mt19937 rng(27);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    for (int run = 0; run < 24; ++run) {
        const fs::path data = scratch.path / "data";
        fs::remove_all(data);
        fs::create_directories(data);
        std::ofstream(outside) << "keep";
        std::string what;
        for (int k = 0, n = 1 + pick(2); k < n; ++k) {
            const fs::path file = data / names[pick(int(std::size(names)))];
            if (fs::exists(fs::symlink_status(file))) continue;
            int kind = pick(7);
            what += file.filename().string() + ":" + std::to_string(kind) + " ";
            switch (kind) {
                case 0:
                    ::mkfifo(file.c_str(), 0600);
                    break;
                case 1:
                    fs::create_directories(file);
                    break;
                case 2:
                    fs::create_symlink(outside, file);
                    break;
                case 3:
                    fs::create_symlink("/dev/null", file);
                    break;
                case 4:
                    std::ofstream(file) << "";
                    break;
                case 5: {
                    std::ofstream out(file, std::ios::binary);
                    for (int i = 0; i < 3000; ++i) out.put(char(rng()));
                    break;
                }
                default:
                    std::ofstream(file) << "{\"id\":\"x\"}\n";
                    fs::resize_file(file, uintmax_t(1) << 32);  // sparse: 4 GB of nothing
            }
        }
        SCOPED_TRACE(what);
        // timeout(1) turns a hang into exit 124.
        std::string cmd = "SDL_VIDEODRIVER=offscreen timeout 30 " + std::string(FERROUS_EXE) +
                          " --headless --frames 30 --data-dir " + data.string() + " 2>&1 1>/dev/null";
        std::string err;
        FILE* p = ::popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        char buf[512];
        while (fgets(buf, sizeof buf, p)) err += buf;
        int status = ::pclose(p);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
        int code = WEXITSTATUS(status);
        EXPECT_TRUE(code == 0 || code == 1) << "exit " << code << ": " << err;
        if (code == 1) {
            EXPECT_EQ(e2e::CountOf(err, "\n"), 1) << err;
        }
        EXPECT_EQ(e2e::ReadFile(outside), "keep");
    }
}

}  // namespace
