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
