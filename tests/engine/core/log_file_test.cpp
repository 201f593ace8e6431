#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A log over the limit at start is kept once as ".1" and begun anew; one under it grows on.
TEST(FileLogSink, KeepsAnOversizedLogAsDotOneAndStartsANewOne) {
    fs::path dir = fs::temp_directory_path() / ("ferrous-log-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path log = dir / "ferrous.log";
    const std::string big(100, 'x');
    std::ofstream(log) << big;
    std::ofstream(dir / "ferrous.log.1") << "older";
    Log::SetStderr(false);
    {
        FileLogSink sink(log.string(), 99);
        Log::Info("fresh");
    }
    EXPECT_EQ(Read(dir / "ferrous.log.1"), big);
    EXPECT_EQ(Read(log), "fresh\n");
    {
        FileLogSink sink(log.string(), 99);
        Log::Info("again");
    }
    Log::SetStderr(true);
    EXPECT_EQ(Read(log), "fresh\nagain\n");
    EXPECT_EQ(Read(dir / "ferrous.log.1"), big);
    fs::remove_all(dir);
}

}  // namespace

namespace {

// A flood of lines in one run: the file is kept under its cap all along, the older part as ".1".
TEST(FileLogSink, StaysUnderItsCapWhileRunning) {
    fs::path dir = fs::temp_directory_path() / ("ferrous-log-run-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path log = dir / "ferrous.log";
    Log::SetStderr(false);
    {
        FileLogSink sink(log.string(), 1000);
        for (int i = 0; i < 5000; ++i) Log::Warning("the same warning, line " + std::to_string(i));
        EXPECT_LE(fs::file_size(log), 1000u);
    }
    Log::SetStderr(true);
    EXPECT_LE(fs::file_size(dir / "ferrous.log.1"), 1000u);
    EXPECT_NE(Read(log).find("line 4999\n"), std::string::npos);
    fs::remove_all(dir);
}

// A link in place of the log is not followed: the file it points to is never appended to.
TEST(FileLogSink, DoesNotWriteThroughALink) {
    fs::path dir = fs::temp_directory_path() / ("ferrous-log-link-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "outside") << "keep";
    fs::create_symlink(dir / "outside", dir / "ferrous.log");
    Log::SetStderr(false);
    {
        FileLogSink sink((dir / "ferrous.log").string());
        EXPECT_FALSE(sink.Ok());
        Log::Info("not through the link");
    }
    Log::SetStderr(true);
    EXPECT_EQ(Read(dir / "outside"), "keep");
    fs::remove_all(dir);
}

}  // namespace
