// The store on a disk that refuses writes (full, failing): a healthy store is never called damaged,
// and nothing on disk changes, not even with a reset asked for. A SQLite file layer in front of the
// system's stands in for the full disk.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/platform/pref_store.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Forwards everything to the system's layer; writes fail as on a full disk while `full` is set.
struct FullDisk {
    // Looked at on every write and truncate, so a change also reaches files that are already open.
    static inline bool full = false;
    static inline sqlite3_vfs* real = nullptr;
    static inline sqlite3_vfs vfs{};
    static inline sqlite3_io_methods methods{};

    struct File {
        // Has to stay the first member: SQLite hands back a sqlite3_file pointer, and Inner casts
        // that same address to File.
        sqlite3_file base;
        // The system's own file object, owned by this wrapper and freed in xClose, or in Open when
        // opening fails.
        sqlite3_file* inner;
    };
    static sqlite3_file* Inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->inner; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        File* file = reinterpret_cast<File*>(f);
        // The system's file object has a size known only at run time through szOsFile, so it gets
        // its own allocation instead of a place inside File.
        file->inner = static_cast<sqlite3_file*>(sqlite3_malloc(real->szOsFile));
        int rc = real->xOpen(real, name, file->inner, flags, outFlags);
        if (rc != SQLITE_OK || !file->inner->pMethods) {
            sqlite3_free(file->inner);
            // With a null method table SQLite never calls xClose on this file, which is why the
            // inner object is freed right here.
            file->base.pMethods = nullptr;
            return rc;
        }
        // A zero iVersion means the table is still empty. It is filled once, on the first
        // successful open, and one table serves every file because each wrapper looks up the
        // methods of its own inner file.
        if (methods.iVersion == 0) {
            // The copy brings along iVersion, which tells SQLite which optional methods exist.
            // Each function pointer is then replaced, since a system function called directly
            // would take the File wrapper for its own type.
            methods = *file->inner->pMethods;
            // The inner file is closed before its memory is freed. The outer File belongs to
            // SQLite.
            methods.xClose = [](sqlite3_file* f) {
                sqlite3_file* in = Inner(f);
                int rc = in->pMethods->xClose(in);
                sqlite3_free(in);
                return rc;
            };
            methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
                return Inner(f)->pMethods->xRead(Inner(f), b, n, o);
            };
            methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
                // The failure is returned before the inner file is touched, so not even part of
                // the data reaches the disk.
                return full ? SQLITE_FULL : Inner(f)->pMethods->xWrite(Inner(f), b, n, o);
            };
            methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
                return full ? SQLITE_FULL : Inner(f)->pMethods->xTruncate(Inner(f), size);
            };
            methods.xSync = [](sqlite3_file* f, int flags) {
                return Inner(f)->pMethods->xSync(Inner(f), flags);
            };
            methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
                return Inner(f)->pMethods->xFileSize(Inner(f), size);
            };
            methods.xLock = [](sqlite3_file* f, int l) { return Inner(f)->pMethods->xLock(Inner(f), l); };
            methods.xUnlock = [](sqlite3_file* f, int l) { return Inner(f)->pMethods->xUnlock(Inner(f), l); };
            methods.xCheckReservedLock = [](sqlite3_file* f, int* r) {
                return Inner(f)->pMethods->xCheckReservedLock(Inner(f), r);
            };
            methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
                return Inner(f)->pMethods->xFileControl(Inner(f), op, arg);
            };
            methods.xSectorSize = [](sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); };
            methods.xDeviceCharacteristics = [](sqlite3_file* f) {
                return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f));
            };
            // The shared memory calls do not look at the full flag: they work on a full disk too.
            methods.xShmMap = [](sqlite3_file* f, int pg, int sz, int extend, void volatile** p) {
                return Inner(f)->pMethods->xShmMap(Inner(f), pg, sz, extend, p);
            };
            methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, flags);
            };
            methods.xShmBarrier = [](sqlite3_file* f) { Inner(f)->pMethods->xShmBarrier(Inner(f)); };
            methods.xShmUnmap = [](sqlite3_file* f, int del) {
                return Inner(f)->pMethods->xShmUnmap(Inner(f), del);
            };
            methods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
                return Inner(f)->pMethods->xFetch(Inner(f), o, n, p);
            };
            methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
                return Inner(f)->pMethods->xUnfetch(Inner(f), o, p);
            };
        }
        file->base.pMethods = &methods;
        return rc;
    }

    static void Install() {
        // Runs before each test but must register only once. A second pass would find this layer
        // as the default, make it its own target and send Open into endless recursion.
        if (real) return;
        real = sqlite3_vfs_find(nullptr);
        // Starting from a copy keeps the system's functions for whatever is not overridden below,
        // such as time and randomness.
        vfs = *real;
        vfs.zName = "full-disk";
        // SQLite reserves this many bytes for each file before calling xOpen, so it must be the
        // size of the wrapper and not of the system's file.
        vfs.szOsFile = int(sizeof(File));
        vfs.xOpen = Open;
        // Deleting works on a full disk.
        vfs.xDelete = [](sqlite3_vfs*, const char* name, int sync) {
            return real->xDelete(real, name, sync);
        };
        vfs.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
            return real->xAccess(real, name, flags, out);
        };
        vfs.xFullPathname = [](sqlite3_vfs*, const char* name, int n, char* out) {
            return real->xFullPathname(real, name, n, out);
        };
        // The 1 makes this layer the default, so sqlite3_open calls that name no layer go through
        // it as well.
        sqlite3_vfs_register(&vfs, 1);
    }
};

class PrefStoreDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        FullDisk::Install();
        dir = fs::temp_directory_path() / ("ferrous-disk-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = PrefStore::FileIn(dir.string());
    }
    void TearDown() override {
        // The flag is static and outlives the fixture. A test that returns early, as FAIL does
        // while the disk is full, would otherwise leave the next one unable to write.
        FullDisk::full = false;
        fs::remove_all(dir);
    }

    // Every file of the data directory with a digest of its bytes.
    std::map<std::string, size_t> Files() const {
        // Keyed by file name, so comparing two maps shows files added or gone as well as changed
        // bytes.
        std::map<std::string, size_t> out;
        for (const auto& e : fs::directory_iterator(dir)) {
            std::ifstream in(e.path(), std::ios::binary);
            out[e.path().filename().string()] =
                std::hash<std::string>()({std::istreambuf_iterator<char>(in), {}});
        }
        return out;
    }

    fs::path dir;
    std::string path;
};

TEST_F(PrefStoreDiskTest, AHealthyStoreOnAFullDiskIsNotCalledDamagedAndStaysAsItWas) {
    {
        // The inner scope closes the store before the snapshot, so the later comparison starts
        // from settled files.
        PrefStore s(path);
        s.SetInt("money", 2270);
        s.Commit();
    }
    const auto before = Files();
    FullDisk::full = true;
    try {
        PrefStore s(path);
        FAIL() << "a store that cannot take a write must not open";
    } catch (const PrefStoreError& e) {
        // A full disk must be told apart from a store refused for its content, for which the last
        // test expects Refused to be true.
        EXPECT_FALSE(e.Refused()) << e.what();
        EXPECT_NE(std::string(e.what()).find("full"), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find("damaged"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Files(), before);
    FullDisk::full = false;
    // With room again the same file opens and still gives 2270, so the failed opening cost no
    // data.
    PrefStore s(path);
    EXPECT_EQ(s.GetInt("money"), 2270);
}

// A reset that cannot finish leaves the refused store where it was, with its log, and no fresh one.
TEST_F(PrefStoreDiskTest, AResetThatCannotWriteTheFreshStoreChangesNothing) {
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; CREATE TABLE prefs (key TEXT PRIMARY KEY, value);"
                     "INSERT INTO prefs VALUES ('money', 'lots');",
                     nullptr, nullptr, nullptr);
        // Left open: the kill that leaves a log behind.
        const auto before = Files();
        // Without a log on disk the comparison below would prove nothing about keeping it.
        ASSERT_TRUE(before.count("prefs.sqlite-wal"));
        FullDisk::full = true;
        std::string aside;
        EXPECT_THROW(PrefStore::ReplaceRefused(path, {}, aside), PrefStoreError);
        FullDisk::full = false;
        EXPECT_EQ(Files(), before);
        // Closed only after the comparison: closing the last connection folds the log into the
        // database and deletes it.
        sqlite3_close(db);
    }
}

TEST_F(PrefStoreDiskTest, ResetMovesTheRefusedStoreWithItsLogsAsideAndBeginsAFreshOne) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; CREATE TABLE prefs (key TEXT PRIMARY KEY, value);"
                 "INSERT INTO prefs VALUES ('money', NULL);",
                 nullptr, nullptr, nullptr);
    // The money row holds NULL while this function asks for an Int, and that mismatch gets the
    // store refused.
    auto kinds = [](const std::string& key) { return key == "money" ? PrefKind::Int : PrefKind::Unknown; };
    const auto before = Files();
    try {
        PrefStore s(path, kinds);
        FAIL();
    } catch (const PrefStoreError& e) {
        EXPECT_TRUE(e.Refused()) << e.what();
    }
    EXPECT_EQ(Files(), before) << "a refused store and its logs are left byte for byte";
    std::string aside;
    auto fresh = PrefStore::ReplaceRefused(path, kinds, aside);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->HasKey("money"));
    const auto after = Files();
    // SQLite finds a log by the database's name plus a suffix, so the logs must carry the new name
    // too: prefs.sqlite-wal has to turn up as the aside name followed by -wal.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::string name = "prefs.sqlite" + std::string(suffix);
        ASSERT_TRUE(after.count(fs::path(aside).filename().string() + suffix)) << suffix;
        // Digests from before the reset are compared with those under the new names, so the move
        // must keep every byte.
        EXPECT_EQ(after.at(fs::path(aside).filename().string() + suffix), before.at(name)) << suffix;
    }
    sqlite3_close(db);
}

}  // namespace
