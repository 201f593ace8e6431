#pragma once
// The key-value preference store: integers and strings by key, kept in SQLite
// (file prefs.sqlite, table prefs(key TEXT PRIMARY KEY, value)). Writes land in memory at once and
// reach the disk in one transaction on Commit, which the engine calls at the end of every frame
// that wrote something, and on pause and quit.
#include <functional>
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

// What the owner of the store expects under a key, for the check at start.
enum class PrefKind { Unknown, Int, String };

class PrefStore {
public:
    using KindOf = std::function<PrefKind(const std::string&)>;

    // Opens, or creates, the store at `path`, and makes sure it takes a write. A damaged file, or
    // one holding a value `kindOf` says its key cannot hold (see CheckKinds), is left untouched.
    explicit PrefStore(const std::string& path, const KindOf& kindOf = {});
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    static std::string FileIn(const std::string& dataDir) { return dataDir + "/prefs.sqlite"; }

    bool HasKey(const std::string& key) const;
    // Refuses (PrefStoreError naming the key) a value that cannot be read as its key's kind: an
    // integer key holding a real, a blob, NULL, a non-numeric text or a number beyond 32 bits.
    // Run at start, before anything reads a default and writes it back over the saved value.
    void CheckKinds(const KindOf& kindOf) const;
    // Renames the store at `path` and its write-ahead files to "<path>.damaged-<UTC time>...";
    // returns the new name of the store.
    static std::string MoveAside(const std::string& path);

    // A value of the other kind under the key reads as the default (and is logged once). A text
    // that is a whole number in the 32-bit range reads as that number.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);

    bool HasPendingWrites() const { return !dirty_.empty(); }
    // Writes every pending change in one transaction. Throws PrefStoreError when the disk refuses;
    // the changes then stay pending for the next commit.
    void Commit();
    // True when the last commit failed and its changes are still only in memory.
    bool CommitFailing() const { return failing_; }
    const std::string& path() const { return path_; }

private:
    // A value neither integer nor text (real, blob, NULL), by its SQLite type name.
    struct Unreadable {
        std::string type;
    };
    using Value = std::variant<int64_t, std::string, Unreadable>;
    void Exec(const char* sql);
    void Fail(const std::string& what) const;
    void Load();
    void ProbeWrite();
    void ReportWrongKind(const std::string& key) const;

    std::string path_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value> values_;
    std::set<std::string> dirty_;  // keys changed or deleted since the last commit
    mutable std::set<std::string> reported_;
    bool failing_ = false;
};

}  // namespace engine
