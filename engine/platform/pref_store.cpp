#include "engine/platform/pref_store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/persist.h"

namespace engine {

namespace {
bool FileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

struct Statement {
    sqlite3_stmt* s = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Statement() { sqlite3_finalize(s); }
    explicit operator bool() const { return s != nullptr; }
};

std::string ColumnText(sqlite3_stmt* s, int column) {
    const unsigned char* t = sqlite3_column_text(s, column);
    return t ? std::string(reinterpret_cast<const char*>(t), size_t(sqlite3_column_bytes(s, column))) : "";
}

bool InIntRange(int64_t v) {
    return v >= INT_MIN && v <= INT_MAX;
}

// "5000" or "-12": a whole decimal number and nothing else.
bool ParseWholeNumber(const std::string& text, int64_t& out) {
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && at == end;
}

// A key that can stand in an error line: long or odd keys are cut.
std::string Quoted(const std::string& text) {
    std::string out;
    for (char c : text.substr(0, 40)) out += (static_cast<unsigned char>(c) < 0x20 ? '?' : c);
    return "\"" + out + (text.size() > 40 ? "...\"" : "\"");
}
}  // namespace

void PrefStore::Fail(const std::string& what) const {
    std::string detail = db_ ? sqlite3_errmsg(db_) : "";
    throw PrefStoreError(path_ + ": " + what +
                         (detail.empty() || detail == "not an error" ? "" : " (" + detail + ")"));
}

void PrefStore::Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "unknown error";
        sqlite3_free(err);
        throw PrefStoreError(path_ + ": " + msg);
    }
}

PrefStore::PrefStore(const std::string& path, const KindOf& kindOf) : path_(path) {
    bool existed = FileExists(path);
    int flags = SQLITE_OPEN_READWRITE | (existed ? 0 : SQLITE_OPEN_CREATE);
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string msg = db_ ? sqlite3_errmsg(db_) : "cannot open";
        sqlite3_close(db_);
        db_ = nullptr;
        throw PrefStoreError(path + ": cannot open the save store (" + msg + ")");
    }
    // Short: a commit runs inside a frame, and a failed one is retried later anyway.
    sqlite3_busy_timeout(db_, 200);
    try {
        // Validate before writing anything, so a damaged file stays as it was.
        {
            Statement check(db_, "PRAGMA quick_check");
            if (!check || sqlite3_step(check.s) != SQLITE_ROW)
                Fail("the save store is damaged or not a database");
            const unsigned char* verdict = sqlite3_column_text(check.s, 0);
            if (!verdict || std::string(reinterpret_cast<const char*>(verdict)) != "ok")
                Fail("the save store is damaged");
        }
        bool hasTable = false;
        {
            Statement cols(db_, "SELECT name FROM pragma_table_info('prefs')");
            if (!cols) Fail("the save store is damaged or not a database");
            bool hasKey = false, hasValue = false;
            while (sqlite3_step(cols.s) == SQLITE_ROW) {
                std::string name = reinterpret_cast<const char*>(sqlite3_column_text(cols.s, 0));
                hasTable = true;
                hasKey |= name == "key";
                hasValue |= name == "value";
            }
            if (hasTable && !(hasKey && hasValue)) Fail("table prefs lacks its key or value column");
        }
        if (hasTable) Load();
        if (kindOf) CheckKinds(kindOf);
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=NORMAL");
        if (!hasTable) Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY, value)");
        ProbeWrite();
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

void PrefStore::Load() {
    Statement all(db_, "SELECT key, value, typeof(value), typeof(key) FROM prefs");
    if (!all) Fail("cannot read table prefs");
    int rc;
    while ((rc = sqlite3_step(all.s)) == SQLITE_ROW) {
        // A row without a key could never be read or written back; only damage makes one.
        if (ColumnText(all.s, 3) == "null")
            Fail("the save store is damaged (a row of table prefs has no key)");
        std::string key = ColumnText(all.s, 0);
        std::string type = ColumnText(all.s, 2);
        if (type == "integer")
            values_[key] = int64_t(sqlite3_column_int64(all.s, 1));
        else if (type == "text")
            values_[key] = ColumnText(all.s, 1);
        else
            values_[key] = Unreadable{type};
    }
    if (rc != SQLITE_DONE) Fail("cannot read table prefs");
}

// A store that opens but refuses writes (a read-only file, a view, a trigger, a full disk) would
// lose every frame's progress; find out now, with a write that leaves nothing behind.
void PrefStore::ProbeWrite() {
    Exec("BEGIN IMMEDIATE");
    try {
        Exec("INSERT OR REPLACE INTO prefs (key, value) VALUES ('.write-check', 0)");
        Exec("DELETE FROM prefs WHERE key = '.write-check'");
        Exec("COMMIT");
    } catch (const PrefStoreError& e) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw PrefStoreError(std::string(e.what()) + " (the save store cannot be written)");
    }
}

std::string PrefStore::MoveAside(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &tm);
    std::string aside = path + ".damaged-" + stamp;
    // The write-ahead log goes along under the matching name, so the moved store still opens whole.
    // A move that fails half way puts back what it moved: a store left without its log would open
    // without the commits still waiting in it.
    std::vector<const char*> moved;
    for (const char* suffix : {"-wal", "-shm", ""}) {
        std::string from = path + suffix;
        if (!FileExists(from)) continue;
        if (std::rename(from.c_str(), (aside + suffix).c_str()) != 0) {
            std::string why = std::strerror(errno);
            for (auto it = moved.rbegin(); it != moved.rend(); ++it)
                std::rename((aside + *it).c_str(), (path + *it).c_str());
            throw PrefStoreError(from + ": cannot move the save store aside (" + why + ")");
        }
        moved.push_back(suffix);
    }
    return aside;
}

PrefStore::~PrefStore() {
    if (!db_) return;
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
        if (kind == PrefKind::Unknown) continue;
        std::string problem;
        if (auto* bad = std::get_if<Unreadable>(&value)) {
            problem = "holds a " + bad->type + " value";
        } else if (kind == PrefKind::Int) {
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
        if (!problem.empty()) throw PrefStoreError(path_ + ": key " + Quoted(key) + " " + problem);
    }
}

bool PrefStore::HasKey(const std::string& key) const {
    return values_.count(key) > 0;
}

void PrefStore::ReportWrongKind(const std::string& key) const {
    if (reported_.insert(key).second)
        Log::Warning("save store: key \"" + key + "\" holds a value of the other kind; using the default");
}

int PrefStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    int64_t v = 0;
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
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    ReportWrongKind(key);
    return defaultValue;
}

void PrefStore::SetInt(const std::string& key, int value) {
    values_[key] = int64_t(value);
    dirty_.insert(key);
}

void PrefStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    dirty_.insert(key);
}

void PrefStore::DeleteKey(const std::string& key) {
    if (values_.erase(key)) dirty_.insert(key);
}

void PrefStore::Commit() {
    if (dirty_.empty() || !db_) return;
    failing_ = true;
    Exec("BEGIN IMMEDIATE");
    try {
        Statement put(db_, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)");
        Statement del(db_, "DELETE FROM prefs WHERE key = ?1");
        if (!put || !del) Fail("cannot write table prefs");
        for (const std::string& key : dirty_) {
            auto it = values_.find(key);
            sqlite3_stmt* s = it == values_.end() ? del.s : put.s;
            sqlite3_reset(s);
            sqlite3_bind_text(s, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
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
    PersistFiles();
}

}  // namespace engine
