/*
 * Keeps a table of whole numbers and texts in an SQLite file, with its rows held in memory while
 * the store is open. Opening checks a copy of an existing file, or builds a new one beside its
 * place, and only then opens the real file for writing. Reads are answered from values_; setters
 * change values_ and note the key in dirty_, and Commit writes those keys in one transaction.
 * Failures leave as PrefStoreError, whose flag tells a fault in the contents from one of the disk
 * or system.
 */
#include "engine/platform/pref_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "engine/core/fault_point.h"
#include "engine/core/log.h"
#include "engine/platform/persist.h"

namespace engine {

namespace {
// A store in WAL mode can be several files, so whatever looks for it or moves it has to treat them
// together.
const char* const kSuffixes[] = {"", "-wal", "-shm"};

// lstat: a link in place of the store is seen as the link, never followed.
bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Owns one prepared statement and finalizes it at the end of its scope. That has to come before
// sqlite3_close, which refuses to close a connection with live statements. SQL that does not
// compile leaves s null, so callers test the object before stepping it.
struct Statement {
    sqlite3_stmt* s = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Statement() { sqlite3_finalize(s); }
    explicit operator bool() const { return s != nullptr; }
};

std::string ColumnText(sqlite3_stmt* s, int column) {
    const unsigned char* t = sqlite3_column_text(s, column);
    // The length is asked after the text, since fetching the text may convert the value, and it
    // keeps texts with zero bytes inside whole. SQL NULL comes as a null pointer, which
    // std::string must not be given.
    return t ? std::string(reinterpret_cast<const char*>(t), size_t(sqlite3_column_bytes(s, column))) : "";
}

// Stored integers have 64 bits while GetInt returns an int: 2147483648 is refused here rather than
// wrapped to a negative number.
bool InIntRange(int64_t v) {
    return v >= INT_MIN && v <= INT_MAX;
}

// "5000" or "-12": a whole decimal number and nothing else.
bool ParseWholeNumber(const std::string& text, int64_t& out) {
    const char* end = text.data() + text.size();
    // from_chars skips no spaces and takes no plus sign, so " 5" and "+5" fail. "5x" does set out
    // to 5, but at stops before the end and the result is false; a number too big for 64 bits
    // fails through ec.
    auto [at, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && at == end;
}

// A key that can stand in an error line: long or odd keys are cut.
std::string Quoted(const std::string& text) {
    // The cut counts bytes: a key of 45 letters shows its first 40 and three dots. Control bytes
    // such as a newline become '?', so the message stays on one line.
    std::string out;
    for (char c : text.substr(0, 40)) out += (static_cast<unsigned char>(c) < 0x20 ? '?' : c);
    return "\"" + out + (text.size() > 40 ? "...\"" : "\"");
}

// What the disk or the system did, as opposed to what the file holds.
bool IsSystemFailure(int code) {
    // The low byte is SQLite's primary code; an extended code such as SQLITE_IOERR_WRITE keeps its
    // detail above it and still matches its case.
    switch (code & 0xff) {
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_NOMEM:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_PROTOCOL:
        case SQLITE_NOLFS:
        case SQLITE_AUTH:
            return true;
        // Codes such as SQLITE_CORRUPT and SQLITE_NOTADB end here and put the blame on the file's
        // contents.
        default:
            return false;
    }
}

// "data/prefs.sqlite" gives "data", "/prefs.sqlite" gives "/" and a bare "prefs.sqlite" gives ".".
std::string Directory(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Reads errno as it stands, so it has to be called before any cleanup that could overwrite it.
std::string Errno(const std::string& what) {
    return what + " (" + std::strerror(errno) + ")";
}

// Copies a file byte for byte into a new file that must not exist yet; false with errno set.
bool CopyFile(const std::string& from, const std::string& to) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (in < 0) return false;
    // O_EXCL makes an existing target an error instead of overwriting it, and 0600 lets only the
    // owner read the copy.
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    bool ok = out >= 0;
    char buf[1 << 16];
    while (ok) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        // write may take less than it was given: if 65536 bytes were read and 40000 written, the
        // next round sends the other 25536 from buf + 40000.
        for (ssize_t done = 0; ok && done < n;) {
            ssize_t w = ::write(out, buf + done, size_t(n - done));
            if (w < 0 && errno == EINTR) continue;
            ok = w > 0;
            done += w > 0 ? w : 0;
        }
    }
    // The closes below may change errno, so the reason for a failed read or write is kept first.
    // EIO stands in when no reason was set, as after a write that returned 0.
    int saved = errno;
    if (out >= 0 && ::close(out) != 0) ok = false;
    ::close(in);
    if (!ok) errno = saved ? saved : EIO;
    return ok;
}

void RemoveStoreFiles(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) ::unlink((path + suffix).c_str());
}

// A private folder in the data directory for checking a copy of the store; gone again at the end.
class CheckFolder {
public:
    explicit CheckFolder(const std::string& store) {
        std::string dir = Directory(store);
        // What a kill during an earlier check left behind.
        if (DIR* d = ::opendir(dir.c_str())) {
            while (dirent* e = ::readdir(d))
                if (std::strncmp(e->d_name, ".prefs-check-", 13) == 0) Remove(dir + "/" + e->d_name);
            ::closedir(d);
        }
        // mkdtemp fills in the six X in place, so it needs a writable buffer ending in zero. If it
        // fails, path_ stays empty, which Validate takes as the failure.
        std::string pattern = dir + "/.prefs-check-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (::mkdtemp(name.data())) path_ = name.data();
    }
    ~CheckFolder() {
        if (!path_.empty()) Remove(path_);
    }
    const std::string& path() const { return path_; }

private:
    static void Remove(const std::string& dir) {
        // Only the store's own file names are deleted; rmdir refuses a folder that still holds
        // anything else, which then stays.
        for (const char* suffix : kSuffixes) ::unlink((dir + "/prefs.sqlite" + suffix).c_str());
        ::rmdir(dir.c_str());
    }
    std::string path_;
};

// Uses UTC, so a change to or from summer time does not repeat an hour. Half past nine in the
// morning ends in T093000Z; the whole stamp is 16 characters, within the buffer's 32.
std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &tm);
    return stamp;
}

// Puts the files moved by MoveAside back under the store's own name.
void MoveBack(const std::string& aside, const std::string& path) {
    for (const char* suffix : kSuffixes)
        if (Exists(aside + suffix)) std::rename((aside + suffix).c_str(), (path + suffix).c_str());
}

// Returns an open connection that the caller must close, or null with error filled in. Unless
// flags include SQLITE_OPEN_CREATE, a missing file is an error and not a new, empty store.
sqlite3* OpenDb(const std::string& path, int flags, std::string& error) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still hands back a connection that carries the message. The text
        // is copied before the close, because it belongs to that connection.
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return nullptr;
    }
    // SQL in the file (triggers, views) cannot write the file behind the game's back.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // Short: a commit runs inside a frame, and a failed one is retried later anyway.
    sqlite3_busy_timeout(db, 200);
    return db;
}
}  // namespace

// Ends in a throw, so callers need no return after it. The detail is the last error on db_, so no
// other SQLite call may come between the failure and this one. When SQLite has no error to show,
// the flag comes out true and the contents are blamed.
void PrefStore::Fail(const std::string& what) const {
    int code = db_ ? sqlite3_errcode(db_) : SQLITE_OK;
    // SQLITE_ROW and SQLITE_DONE are not errors; their messages ("another row available") say nothing.
    bool error = code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE;
    std::string detail = error ? sqlite3_errmsg(db_) : "";
    throw PrefStoreError(path_ + ": " + what + (detail.empty() ? "" : " (" + detail + ")"),
                         !(error && IsSystemFailure(code)));
}

void PrefStore::Exec(const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        // sqlite3_exec allocates the message and leaves it to the caller to free, so it is copied
        // and freed before the throw.
        std::string msg = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        throw PrefStoreError(path_ + ": " + msg, !IsSystemFailure(rc));
    }
}

// Either leaves a store ready for writing or throws. A constructor that throws gets no destructor
// call, so Validate and OpenForWriting close db_ themselves before letting an error out.
PrefStore::PrefStore(const std::string& path, const KindOf& kindOf) : path_(path) {
    // A database in memory has no file to check, probe or move, so it takes this short way and
    // starts without keys.
    if (path == ":memory:") {
        std::string error;
        db_ = OpenDb(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
        if (!db_) throw PrefStoreError(path + ": " + error);
        Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY, value)");
        return;
    }
    // A missing name passes, since lstat fails on it: a new store has none of these files yet.
    for (const char* suffix : kSuffixes) {
        struct stat st;
        if (::lstat((path + suffix).c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            throw PrefStoreError(path + suffix +
                                 ": is not a regular file (a link, folder or device); "
                                 "remove it or give another --data-dir");
    }
    if (!Exists(path)) {
        // Made whole beside its place and moved in, so a kill never leaves half a store.
        std::string fresh = MakeFresh(path);
        // The fresh file lies in the same folder, so the rename stays within one file system and
        // the name appears in one step.
        if (std::rename(fresh.c_str(), path.c_str()) != 0) {
            std::string why = Errno("cannot create the save store");
            RemoveStoreFiles(fresh);
            throw PrefStoreError(path + ": " + why);
        }
    } else {
        Validate(kindOf);
    }
    OpenForWriting();
}

// The checks run on a copy: opening the store itself would let SQLite merge its write-ahead log
// into it and delete the log on close, so a refused store would no longer be what it was.
void PrefStore::Validate(const KindOf& kindOf) {
    // The folder outlives the connection on every way out, so the copy is not deleted while SQLite
    // has it open.
    CheckFolder folder(path_);
    if (folder.path().empty()) throw PrefStoreError(path_ + ": " + Errno("cannot check the save store"));
    const std::string copy = folder.path() + "/prefs.sqlite";
    // The log goes along because commits not yet merged are only in it; without it an older state
    // would be checked. The "-shm" file is left out, as SQLite rebuilds it from the log.
    for (const char* suffix : {"", "-wal"}) {
        if (*suffix && !Exists(path_ + suffix)) continue;
        if (!CopyFile(path_ + suffix, copy + suffix))
            throw PrefStoreError(path_ + ": " + Errno("cannot check the save store"));
    }
    std::string error;
    // Opened for writing so that SQLite can recover the copied log; what that changes stays in the
    // check folder and goes with it.
    db_ = OpenDb(copy, SQLITE_OPEN_READWRITE, error);
    if (!db_) throw PrefStoreError(path_ + ": cannot open the save store (" + error + ")");
    try {
        {
            // Reads every page and every index: a damaged index would bring deleted keys back.
            Statement check(db_, "PRAGMA integrity_check(1)");
            if (!check || sqlite3_step(check.s) != SQLITE_ROW)
                Fail("the save store is damaged or not a database");
            // An undamaged file gives the single row "ok", a damaged one its first problem. The
            // check itself ran without an SQLite error, so the flag is set by hand.
            if (ColumnText(check.s, 0) != "ok")
                throw PrefStoreError(path_ + ": the save store is damaged", true);
        }
        {
            // The SQL in this class makes nothing but the table, so a trigger or view shows that
            // something else wrote to the file. A trigger could also change rows whenever Commit
            // writes.
            Statement code(db_, "SELECT count(*) FROM sqlite_schema WHERE type IN ('trigger', 'view')");
            if (!code || sqlite3_step(code.s) != SQLITE_ROW)
                Fail("the save store is damaged or not a database");
            if (sqlite3_column_int(code.s, 0) > 0)
                throw PrefStoreError(path_ + ": holds triggers or views, so it is not the game's save store",
                                     true);
        }
        bool hasTable = false, hasKey = false, hasValue = false;
        {
            // Gives one row per column and none for a missing table. A store without the table is
            // let through, since OpenForWriting makes it; extra columns pass too.
            Statement cols(db_, "SELECT name FROM pragma_table_info('prefs')");
            if (!cols) Fail("the save store is damaged or not a database");
            while (sqlite3_step(cols.s) == SQLITE_ROW) {
                std::string name = ColumnText(cols.s, 0);
                hasTable = true;
                hasKey |= name == "key";
                hasValue |= name == "value";
            }
        }
        if (hasTable && !(hasKey && hasValue))
            throw PrefStoreError(path_ + ": table prefs lacks its key or value column", true);
        // These values, read from the copy, are the ones the open store goes on to use: the real
        // file's rows are not read again.
        if (hasTable) Load();
        // Without kindOf a value of the wrong kind gets through, and GetInt or GetString later
        // answers with the default.
        if (kindOf) CheckKinds(kindOf);
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        values_.clear();
        throw;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

void PrefStore::OpenForWriting() {
    std::string error;
    db_ = OpenDb(path_, SQLITE_OPEN_READWRITE, error);
    if (!db_) throw PrefStoreError(path_ + ": cannot open the save store (" + error + ")");
    try {
        // WAL with synchronous NORMAL syncs at checkpoints rather than at each commit, which keeps
        // commits short. A power cut may then cost the latest commits but does not corrupt the
        // file.
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=NORMAL");
        Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value)");
        ProbeWrite();
    } catch (const PrefStoreError& e) {
        sqlite3_close(db_);
        db_ = nullptr;
        // The file passed its check: whatever fails now is the disk's doing, not the store's.
        throw PrefStoreError(e.what());
    }
}

// Returns the name of a complete, closed store, which the caller must rename into place or remove.
// mkstemp reserves a name not yet in use, and SQLite takes the empty file for a new database.
std::string PrefStore::MakeFresh(const std::string& path) {
    std::string pattern = path + ".new-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) throw PrefStoreError(path + ": " + Errno("cannot create the save store"));
    ::close(fd);
    const std::string fresh = name.data();
    std::string error;
    sqlite3* db = OpenDb(fresh, SQLITE_OPEN_READWRITE, error);
    // The insert and delete try a real write and leave the table empty. sqlite3_exec stops at the
    // first statement that fails, so one rc covers them all.
    int rc = db ? sqlite3_exec(db,
                               "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                               "CREATE TABLE prefs (key TEXT PRIMARY KEY, value);"
                               "INSERT INTO prefs VALUES ('.write-check', 0);"
                               "DELETE FROM prefs WHERE key = '.write-check';",
                               nullptr, nullptr, nullptr)
                : SQLITE_CANTOPEN;
    if (db && rc != SQLITE_OK) error = sqlite3_errmsg(db);
    // The last connection to close folds the log into the file and deletes it.
    if (db && sqlite3_close(db) != SQLITE_OK && rc == SQLITE_OK) rc = SQLITE_IOERR;
    // Callers rename only the main file, so a log left here would be parted from it and its
    // commits lost.
    if (rc == SQLITE_OK && Exists(fresh + "-wal")) {
        rc = SQLITE_IOERR;
        error = "its write-ahead log stayed behind";
    }
    if (rc != SQLITE_OK) {
        RemoveStoreFiles(fresh);
        throw PrefStoreError(path + ": cannot create the save store (" +
                             (error.empty() ? sqlite3_errstr(rc) : error) + ")");
    }
    return fresh;
}

void PrefStore::Load() {
    // typeof tells what is really stored: ColumnText would turn a real number into text and cannot
    // tell a NULL key from an empty one. Reals, blobs and nulls become Unreadable, which keeps the
    // type name for CheckKinds.
    Statement all(db_, "SELECT key, value, typeof(value), typeof(key) FROM prefs");
    if (!all) Fail("cannot read table prefs");
    int rc;
    while ((rc = sqlite3_step(all.s)) == SQLITE_ROW) {
        // A row without a key could never be read or written back; only damage makes one.
        if (ColumnText(all.s, 3) == "null")
            throw PrefStoreError(path_ + ": the save store is damaged (a row of table prefs has no key)",
                                 true);
        std::string key = ColumnText(all.s, 0);
        std::string type = ColumnText(all.s, 2);
        if (type == "integer")
            values_[key] = int64_t(sqlite3_column_int64(all.s, 1));
        else if (type == "text")
            values_[key] = ColumnText(all.s, 1);
        else
            values_[key] = Unreadable{type};
    }
    // Any other code means the reading broke off early; keeping the rows so far would pass for a
    // store with fewer keys.
    if (rc != SQLITE_DONE) Fail("cannot read table prefs");
}

// A store that opens but refuses writes (a read-only file, a full disk) would lose every frame's
// progress; find out now, with a write that leaves nothing behind.
void PrefStore::ProbeWrite() {
    // IMMEDIATE takes the write lock now instead of at the first insert. It stands before the try
    // because there is nothing to roll back if it fails.
    Exec("BEGIN IMMEDIATE");
    try {
        Exec("INSERT OR REPLACE INTO prefs (key, value) VALUES ('.write-check', 0)");
        Exec("DELETE FROM prefs WHERE key = '.write-check'");
        Exec("COMMIT");
    } catch (const PrefStoreError& e) {
        // The result is ignored: SQLite may have rolled back by itself already, and the first
        // error is the one to report.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw PrefStoreError(std::string(e.what()) + " (the save store cannot be written)");
    }
}

std::string PrefStore::MoveAside(const std::string& path) {
    // Never over an earlier copy: two resets in one second get two names.
    std::string base = path + ".damaged-" + Stamp(), aside = base;
    // A name counts as free only when none of its suffixed files exists, since a stray log would
    // be taken for the moved store's own. After the plain name come "-2", "-3" and so on up to
    // "-1000", then it gives up.
    for (int n = 2;; ++n) {
        bool taken = false;
        for (const char* suffix : kSuffixes) taken |= Exists(aside + suffix);
        if (!taken) break;
        if (n > 1000) throw PrefStoreError(path + ": cannot move the save store aside (no free name)");
        aside = base + "-" + std::to_string(n);
    }
    // The write-ahead log goes along under the matching name, so the moved store still opens whole.
    // A move that fails half way puts back what it moved: a store left without its log would open
    // without the commits still waiting in it.
    std::vector<const char*> moved;
    for (const char* suffix : {"-wal", "-shm", ""}) {
        std::string from = path + suffix;
        if (!Exists(from)) continue;
        if (std::rename(from.c_str(), (aside + suffix).c_str()) != 0) {
            // The reason is taken before the renames below can change errno. Only the files listed
            // in moved go back, last one first.
            std::string why = std::strerror(errno);
            for (auto it = moved.rbegin(); it != moved.rend(); ++it)
                std::rename((aside + *it).c_str(), (path + *it).c_str());
            throw PrefStoreError(from + ": cannot move the save store aside (" + why + ")");
        }
        moved.push_back(suffix);
    }
    return aside;
}

// Swaps a refused store for a fresh one and returns it open, with the old files' new name in
// aside. The fresh store is made first, so a full disk shows before the old one is touched. A
// later failure removes the fresh store and tries to put the old one back.
std::unique_ptr<PrefStore> PrefStore::ReplaceRefused(const std::string& path, const KindOf& kindOf,
                                                     std::string& aside) {
    const std::string fresh = MakeFresh(path);
    try {
        aside = MoveAside(path);
    } catch (...) {
        RemoveStoreFiles(fresh);
        throw;
    }
    if (std::rename(fresh.c_str(), path.c_str()) != 0) {
        std::string why = Errno("cannot put the fresh save store in place");
        RemoveStoreFiles(fresh);
        MoveBack(aside, path);
        throw PrefStoreError(path + ": " + why);
    }
    try {
        return std::make_unique<PrefStore>(path, kindOf);
    } catch (...) {
        // The fresh files must go before the old ones return: a fresh log left here could end up
        // beside an old main file that had none.
        RemoveStoreFiles(path);
        MoveBack(aside, path);
        throw;
    }
}

PrefStore::~PrefStore() {
    if (!db_) return;
    // Taken before Commit, which sets failing_ itself as soon as it has something to write. A
    // destructor must not throw, so an error from this last write of the pending changes is logged
    // at most.
    bool wasFailing = failing_;
    try {
        Commit();
    } catch (const PrefStoreError& e) {
        // Whoever saw the earlier failures has reported them already.
        if (!wasFailing) Log::Error(e.what());
    }
    sqlite3_close(db_);
}

void PrefStore::CheckKinds(const KindOf& kindOf) const {
    for (const auto& [key, value] : values_) {
        PrefKind kind = kindOf(key);
        // Keys that kindOf does not know are accepted with any value, even an Unreadable one, and
        // stay in the file.
        if (kind == PrefKind::Unknown) continue;
        std::string problem;
        if (auto* bad = std::get_if<Unreadable>(&value)) {
            problem = "holds a " + bad->type + " value";
        } else if (kind == PrefKind::Int) {
            // A text may stand for a number: "5000" passes, "5k" is refused as no whole number,
            // and "5000000000" parses but is refused as beyond the range.
            int64_t v = 0;
            if (auto* i = std::get_if<int64_t>(&value))
                v = *i;
            else if (!ParseWholeNumber(std::get<std::string>(value), v))
                problem = "holds the text " + Quoted(std::get<std::string>(value)) + ", not a whole number";
            if (problem.empty() && !InIntRange(v))
                problem = "holds " + std::to_string(v) + ", beyond the 32-bit range";
        } else if (!std::holds_alternative<std::string>(value)) {
            problem = "holds a number where a text belongs";
        }
        if (!problem.empty()) throw PrefStoreError(path_ + ": key " + Quoted(key) + " " + problem, true);
    }
}

bool PrefStore::HasKey(const std::string& key) const {
    return values_.count(key) > 0;
}

void PrefStore::ReportWrongKind(const std::string& key) const {
    // insert succeeds only the first time, so a key read every frame is warned about once in this
    // object's life.
    if (reported_.insert(key).second)
        Log::Warning("save store: key \"" + key + "\" holds a value of the other kind; using the default");
}

int PrefStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    int64_t v = 0;
    // INT64_MAX marks an unusable value: it is outside the int range, so a wrong type, a text that
    // is no number and a number too large all fail the one test below.
    if (auto* i = std::get_if<int64_t>(&it->second))
        v = *i;
    else if (auto* t = std::get_if<std::string>(&it->second); !t || !ParseWholeNumber(*t, v))
        v = INT64_MAX;
    if (InIntRange(v)) return int(v);
    ReportWrongKind(key);
    return defaultValue;
}

std::string PrefStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // Numbers are not turned into text: a stored integer 5 gives the default here, while GetInt
    // does accept the text "5".
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    ReportWrongKind(key);
    return defaultValue;
}

// Replaces whatever the key held, also a value of the other kind. The file changes only at Commit,
// so setting a key three times before it costs one write, of the last value.
void PrefStore::SetInt(const std::string& key, int value) {
    values_[key] = int64_t(value);
    dirty_.insert(key);
}

void PrefStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    dirty_.insert(key);
}

void PrefStore::DeleteKey(const std::string& key) {
    // A key that was not there needs no write. One that was is now in dirty_ but not in values_,
    // which is how Commit knows to delete its row.
    if (values_.erase(key)) dirty_.insert(key);
}

// Stores all the changed keys or none of them. dirty_ is cleared only after COMMIT succeeds, so
// after a failure the next call tries the same keys again, along with newer ones.
void PrefStore::Commit() {
    if (dirty_.empty() || !db_) return;
    // Set ahead of the work and reset at the very end, so it stays true whichever step throws.
    failing_ = true;
    Exec("BEGIN IMMEDIATE");
    try {
        Statement put(db_, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)");
        Statement del(db_, "DELETE FROM prefs WHERE key = ?1");
        if (!put || !del) Fail("cannot write table prefs");
        for (const std::string& key : dirty_) {
            auto it = values_.find(key);
            sqlite3_stmt* s = it == values_.end() ? del.s : put.s;
            // Both statements serve many keys, and SQLite refuses to bind to one that has been
            // stepped but not reset.
            sqlite3_reset(s);
            sqlite3_bind_text(s, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
            // Setters store only integers and texts, and DeleteKey takes the value out, so a dirty
            // key has no Unreadable to bind.
            if (it != values_.end()) {
                if (auto* v = std::get_if<int64_t>(&it->second)) {
                    sqlite3_bind_int64(s, 2, *v);
                } else if (auto* str = std::get_if<std::string>(&it->second)) {
                    sqlite3_bind_text(s, 2, str->c_str(), int(str->size()), SQLITE_TRANSIENT);
                }
            }
            if (sqlite3_step(s) != SQLITE_DONE) Fail("cannot write key \"" + key + "\"");
        }
        Exec("COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    dirty_.clear();
    failing_ = false;
    // Comes after COMMIT, so the files handed on already hold these changes.
    PersistFiles();
    FaultPoint("store commit");
}

}  // namespace engine
