// Pictures are written whole or not at all: a disk that runs out mid-write leaves the file as it was
// (no truncated PNG) and says so.
#include "engine/render/png_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "engine/render/renderer.h"

namespace fs = std::filesystem;

namespace {

struct PngFileTest : ::testing::Test {
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ferrous-png-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    int Files() { return int(std::distance(fs::directory_iterator(dir), fs::directory_iterator())); }
    fs::path dir;
};

// A file-size limit stands in for a full disk: writes past it fail as they would there.
TEST_F(PngFileTest, AWriteCutShortLeavesTheOldFileAndNoPartOfTheNew) {
    const fs::path shot = dir / "shot.png";
    std::ofstream(shot) << "the last good shot";
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Noise does not compress: the PNG is far over the limit.
        std::vector<uint8_t> rgb(256 * 256 * 3);
        std::mt19937 rng(1);
        for (auto& b : rgb) b = uint8_t(rng());
        try {
            engine::WritePng(shot.string(), 256, 256, rgb);
        } catch (const engine::RenderError&) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3) << "the failed write is reported";
    EXPECT_EQ(Read(shot), "the last good shot");
    EXPECT_EQ(Files(), 1) << "no temporary file left behind";
}

TEST_F(PngFileTest, AWrittenPictureReplacesTheOldOneAndAFifoIsRefused) {
    const fs::path shot = dir / "shot.png";
    std::ofstream(shot) << "old";
    engine::WritePng(shot.string(), 2, 2, std::vector<uint8_t>(12, 200));
    EXPECT_EQ(Read(shot).substr(1, 3), "PNG");
    const fs::path fifo = dir / "fifo.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_THROW(engine::WritePng(fifo.string(), 2, 2, std::vector<uint8_t>(12, 200)), engine::RenderError);
    EXPECT_EQ(Files(), 2);
}

}  // namespace
