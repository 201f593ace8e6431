#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/core.h"
#include "engine/platform/prefs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ferrous-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = PrefStore::FileIn(dir.string());
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string ReadFile() const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir;
    std::string path;
};

TEST_F(PrefStoreTest, ValuesSurviveReopening) {
    {
        PrefStore s(path);
        s.SetInt("money", 120);
        s.SetInt("negative", -5);
        s.SetString("savedTime", "638400000000000000");
        s.SetInt("gone", 1);
        s.Commit();
        s.DeleteKey("gone");
        s.Commit();
    }
    PrefStore s(path);
    EXPECT_EQ(s.GetInt("money"), 120);
    EXPECT_EQ(s.GetInt("negative"), -5);
    EXPECT_EQ(s.GetString("savedTime"), "638400000000000000");
    EXPECT_FALSE(s.HasKey("gone"));
    EXPECT_EQ(s.GetInt("absent", 7), 7);
}

TEST_F(PrefStoreTest, WrongKindReadsAsDefaultAndIsReportedOnce) {
    PrefStore s(path);
    s.SetString("money", "lots");
    s.SetInt("name", 3);
    LogCapture log;
    Log::SetStderr(false);
    EXPECT_EQ(s.GetInt("money", 9), 9);
    EXPECT_EQ(s.GetInt("money", 9), 9);
    EXPECT_EQ(s.GetString("name", "x"), "x");
    Log::SetStderr(true);
    EXPECT_EQ(log.Count("\"money\""), 1);
    EXPECT_EQ(log.Count("\"name\""), 1);
}

TEST_F(PrefStoreTest, DamagedFileIsRefusedAndLeftUntouched) {
    const std::string garbage = "this is not a database, it is a note about money\n";
    {
        std::ofstream out(path, std::ios::binary);
        out << garbage;
    }
    try {
        PrefStore s(path);
        FAIL() << "a damaged store must not open";
    } catch (const PrefStoreError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadFile(), garbage);
}

TEST_F(PrefStoreTest, UnopenablePathNamesTheFile) {
    std::string bad = (dir / "missing" / "prefs.sqlite").string();
    try {
        PrefStore s(bad);
        FAIL();
    } catch (const PrefStoreError& e) {
        EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
    }
}

// A frame's writes are committed at its end; a process killed right after must find them on disk,
// and a kill in the middle of a frame's writes must leave either none or all of them.
TEST_F(PrefStoreTest, CommittedFrameSurvivesSigkill) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PrefStore s(path);
        World world;
        for (int frame = 1;; ++frame) {
            // Each frame writes two keys that must always agree on disk.
            s.SetInt("a", frame);
            s.SetInt("b", frame);
            world.RunFrames(1);
            s.Commit();
            if (frame == 200) {
                std::ofstream(dir / "ready") << "1";
            }
        }
    }
    while (!fs::exists(dir / "ready")) ::usleep(1000);
    ::usleep(20000);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    PrefStore s(path);
    int a = s.GetInt("a", -1), b = s.GetInt("b", -1);
    EXPECT_GE(a, 200);
    EXPECT_EQ(a, b) << "a frame's writes are committed together";
}

TEST(Prefs, CommitterWritesAtTheEndOfAFrameThatWrote) {
    auto dir = fs::temp_directory_path() / ("ferrous-prefs-frame-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string path = PrefStore::FileIn(dir.string());
    {
        PrefStore store(path);
        Prefs::Use(&store);
        World world;
        world.AddSubsystem<PrefsCommitter>();
        Prefs::SetInt("money", 50);
        EXPECT_TRUE(store.HasPendingWrites());
        world.RunFrames(1);
        EXPECT_FALSE(store.HasPendingWrites());
        Prefs::Use(nullptr);
    }
    PrefStore again(path);
    EXPECT_EQ(again.GetInt("money"), 50);
    fs::remove_all(dir);
}

}  // namespace
