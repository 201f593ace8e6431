#pragma once
// The key-value preference store: integers and strings by key, kept in SQLite
// (file prefs.sqlite, table prefs(key TEXT PRIMARY KEY, value)). Writes land in memory at once and
// reach the disk in one transaction on Commit, which the engine calls at the end of every frame
// that wrote something, and on pause and quit.
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <variant>

struct sqlite3;

namespace engine {

// Raised when the store cannot be opened or is damaged; the message names the file.
class PrefStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PrefStore {
public:
    // Opens, or creates, the store at `path`. A damaged file is left untouched.
    explicit PrefStore(const std::string& path);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    static std::string FileIn(const std::string& dataDir) { return dataDir + "/prefs.sqlite"; }

    bool HasKey(const std::string& key) const;
    // A value of the other kind under the key reads as the default (and is logged once).
    int GetInt(const std::string& key, int defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);

    bool HasPendingWrites() const { return !dirty_.empty(); }
    // Writes every pending change in one transaction. Throws PrefStoreError when the disk refuses.
    void Commit();
    const std::string& path() const { return path_; }

private:
    using Value = std::variant<int64_t, std::string>;
    void Exec(const char* sql);
    void Fail(const std::string& what) const;
    void ReportWrongKind(const std::string& key) const;

    std::string path_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value> values_;
    std::set<std::string> dirty_;  // keys changed or deleted since the last commit
    mutable std::set<std::string> reported_;
};

}  // namespace engine
