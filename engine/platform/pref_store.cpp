#include "engine/platform/pref_store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include "engine/core/log.h"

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

PrefStore::PrefStore(const std::string& path) : path_(path) {
    bool existed = FileExists(path);
    int flags = SQLITE_OPEN_READWRITE | (existed ? 0 : SQLITE_OPEN_CREATE);
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string msg = db_ ? sqlite3_errmsg(db_) : "cannot open";
        sqlite3_close(db_);
        db_ = nullptr;
        throw PrefStoreError(path + ": cannot open the save store (" + msg + ")");
    }
    sqlite3_busy_timeout(db_, 2000);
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
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=NORMAL");
        if (!hasTable) Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY, value)");
        Statement all(db_, "SELECT key, value, typeof(value) FROM prefs");
        if (!all) Fail("cannot read table prefs");
        int rc;
        while ((rc = sqlite3_step(all.s)) == SQLITE_ROW) {
            std::string key = reinterpret_cast<const char*>(sqlite3_column_text(all.s, 0));
            std::string type = reinterpret_cast<const char*>(sqlite3_column_text(all.s, 2));
            if (type == "integer") {
                values_[key] = int64_t(sqlite3_column_int64(all.s, 1));
            } else {
                const unsigned char* t = sqlite3_column_text(all.s, 1);
                values_[key] = std::string(t ? reinterpret_cast<const char*>(t) : "");
            }
        }
        if (rc != SQLITE_DONE) Fail("cannot read table prefs");
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

PrefStore::~PrefStore() {
    if (!db_) return;
    try {
        Commit();
    } catch (const PrefStoreError& e) {
        Log::Error(e.what());
    }
    sqlite3_close(db_);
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
    if (auto* v = std::get_if<int64_t>(&it->second)) return int(*v);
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
                } else {
                    const std::string& str = std::get<std::string>(it->second);
                    sqlite3_bind_text(s, 2, str.c_str(), int(str.size()), SQLITE_TRANSIENT);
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
}

}  // namespace engine
