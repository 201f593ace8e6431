#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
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

    // Builds the file with plain SQL, the way another tool or a damaged disk could leave it.
    void MakeStore(const std::string& sql) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, ("CREATE TABLE prefs (key TEXT PRIMARY KEY, value);" + sql).c_str(),
                               nullptr, nullptr, &err),
                  SQLITE_OK)
            << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    }

    // The game's view of its keys: "money" is a whole number, "savedTime" a text.
    static PrefKind Kinds(const std::string& key) {
        return key == "money" ? PrefKind::Int : key == "savedTime" ? PrefKind::String : PrefKind::Unknown;
    }

    fs::path dir;
    std::string path;
};

// A value its key cannot hold would read as the default and be written back over the save at once:
// such a store is refused at open, naming the key, and the file is left byte for byte as it was.
TEST_F(PrefStoreTest, ValueItsKeyCannotHoldRefusesTheStoreUntouched) {
    struct Case {
        const char* rows;
        const char* named;
    } cases[] = {
        {"INSERT INTO prefs VALUES (NULL, 5)", "has no key"},
        {"INSERT INTO prefs VALUES ('money', 'lots')", "\"money\""},
        {"INSERT INTO prefs VALUES ('money', 5000.0)", "\"money\""},
        {"INSERT INTO prefs VALUES ('money', x'01')", "\"money\""},
        {"INSERT INTO prefs VALUES ('money', NULL)", "\"money\""},
        {"INSERT INTO prefs VALUES ('money', 9223372036854775807)", "\"money\""},
        {"INSERT INTO prefs VALUES ('money', 4294967301)", "\"money\""},
        {"INSERT INTO prefs VALUES ('money', ' 12')", "\"money\""},
        {"INSERT INTO prefs VALUES ('savedTime', 638400000000000000)", "\"savedTime\""},
    };
    for (const Case& c : cases) {
        fs::remove(path);
        MakeStore(c.rows);
        const std::string before = ReadFile();
        try {
            PrefStore s(path, Kinds);
            ADD_FAILURE() << c.rows << ": opened";
        } catch (const PrefStoreError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << c.rows << ": " << e.what();
        }
        EXPECT_EQ(ReadFile(), before) << c.rows;
    }
}

TEST_F(PrefStoreTest, WholeNumberTextReadsAsThatNumber) {
    MakeStore("INSERT INTO prefs VALUES ('money', '5000'); INSERT INTO prefs VALUES ('odd', 2.5);");
    PrefStore s(path, Kinds);
    EXPECT_EQ(s.GetInt("money"), 5000);
    Log::SetStderr(false);
    EXPECT_EQ(s.GetInt("odd", 3), 3) << "a key the game does not use is left alone";
    Log::SetStderr(true);
}

// SQL kept in the file could refuse or rewrite the game's writes: such a store is not the game's.
TEST_F(PrefStoreTest, StoreHoldingTriggersOrViewsIsRefusedUntouched) {
    const char* cases[] = {
        "DROP TABLE prefs; CREATE VIEW prefs AS SELECT 'money' AS key, 5 AS value;",
        "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END;",
        "CREATE VIEW rich AS SELECT * FROM prefs;",
    };
    for (const char* sql : cases) {
        fs::remove(path);
        MakeStore(sql);
        const std::string before = ReadFile();
        try {
            PrefStore s(path);
            ADD_FAILURE() << sql << ": opened";
        } catch (const PrefStoreError& e) {
            EXPECT_NE(std::string(e.what()).find("not the game's save store"), std::string::npos) << e.what();
            EXPECT_TRUE(e.Refused());
        }
        EXPECT_EQ(ReadFile(), before) << sql;
    }
}

TEST_F(PrefStoreTest, MoveAsideTakesTheWriteAheadFilesAlong) {
    for (const char* suffix : {"", "-wal", "-shm"}) std::ofstream(path + suffix) << suffix;
    std::string aside = PrefStore::MoveAside(path);
    EXPECT_EQ(aside.rfind(path + ".damaged-", 0), 0u) << aside;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        EXPECT_FALSE(fs::exists(path + suffix)) << suffix;
        std::ifstream in(aside + suffix);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), suffix);
    }
}

// Two moves within one second: the second takes a name of its own instead of replacing the first.
TEST_F(PrefStoreTest, MovesAsideNeverReplaceAnEarlierCopy) {
    std::vector<std::string> asides;
    for (int i = 0; i < 3; ++i) {
        for (const char* suffix : {"", "-wal"}) std::ofstream(path + suffix) << i << suffix;
        asides.push_back(PrefStore::MoveAside(path));
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < i; ++j) EXPECT_NE(asides[size_t(i)], asides[size_t(j)]);
        std::ifstream in(asides[size_t(i)] + "-wal");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::to_string(i) + "-wal");
    }
}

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

// An index that lost its rows passes a quick check but lets a key be written twice ("money" in
// two rows, a deleted key coming back): the full check that reads indexes refuses it.
TEST_F(PrefStoreTest, StoreWithADamagedIndexIsRefused) {
    MakeStore(
        "INSERT INTO prefs VALUES ('money', 2270);"
        "CREATE TABLE spare (key TEXT PRIMARY KEY, value);"
        "PRAGMA writable_schema=ON;"
        "UPDATE sqlite_schema SET rootpage = (SELECT rootpage FROM sqlite_schema WHERE name = "
        "'sqlite_autoindex_spare_1') WHERE name = 'sqlite_autoindex_prefs_1';");
    const std::string before = ReadFile();
    try {
        PrefStore s(path);
        FAIL() << "a store with a damaged index must not open";
    } catch (const PrefStoreError& e) {
        EXPECT_NE(std::string(e.what()).find("damaged"), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find("another row"), std::string::npos) << e.what();
        EXPECT_TRUE(e.Refused());
    }
    EXPECT_EQ(ReadFile(), before);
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

// While the disk refuses, a frame's changes stay in memory, are retried at most once a second and
// logged at most once a minute; once the disk takes writes again they land.
TEST(Prefs, CommitterKeepsRefusedChangesAndRetriesSparingly) {
    auto dir = fs::temp_directory_path() / ("ferrous-prefs-refusing-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string path = PrefStore::FileIn(dir.string());
    auto other = [&](const char* sql) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    };
    {
        PrefStore store(path);
        Prefs::Use(&store);
        other("CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END;");
        LogCapture log;
        Log::SetStderr(false);
        World world;
        world.AddSubsystem<PrefsCommitter>();
        for (int frame = 0; frame < 600; ++frame) {
            Prefs::SetInt("money", frame);
            world.RunFrames(1);
        }
        Log::SetStderr(true);
        EXPECT_EQ(log.ErrorCount(), 1) << "ten seconds of refused commits are one line";
        EXPECT_TRUE(store.CommitFailing());
        EXPECT_EQ(store.GetInt("money"), 599);
        other("DROP TRIGGER refuse;");
        world.RunFrames(61);
        EXPECT_FALSE(store.HasPendingWrites());
        Prefs::Use(nullptr);
    }
    PrefStore again(path);
    EXPECT_EQ(again.GetInt("money"), 599);
    fs::remove_all(dir);
}

}  // namespace
