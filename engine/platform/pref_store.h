#pragma once
// The key-value preference store: integers and strings by key, kept in SQLite
// (file prefs.sqlite, table prefs(key TEXT PRIMARY KEY, value)). Writes land in memory at once and
// reach the disk in one transaction on Commit, which the engine calls at the end of every frame
// that wrote something, and on pause and quit.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <variant>

struct sqlite3;

namespace engine {

// Raised when the store cannot be opened or is damaged; the message names the file. Refused() tells
// a store that is itself unusable (damaged, or not the game's) from one the disk or the system keeps
// us from (full, an I/O error, no permission): only the first may be moved aside and begun afresh.
class PrefStoreError : public std::runtime_error {
public:
    explicit PrefStoreError(const std::string& what, bool refused = false)
        : std::runtime_error(what), refused_(refused) {}
    bool Refused() const { return refused_; }

private:
    bool refused_;
};

// What the owner of the store expects under a key, for the check at start.
enum class PrefKind { Unknown, Int, String };

class PrefStore {
public:
    using KindOf = std::function<PrefKind(const std::string&)>;

    // Opens, or creates, the store at `path`, and makes sure it takes a write. The store is checked
    // (indexes too) on a private copy first, so a refused store and its write-ahead files are left
    // byte for byte as they were: a damaged file, one holding triggers or views, or one holding a
    // value `kindOf` says its key cannot hold (see CheckKinds).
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
    // Renames the store at `path` and its write-ahead files to "<path>.damaged-<UTC time>..." (a
    // name no earlier move used); returns the new name of the store.
    static std::string MoveAside(const std::string& path);
    // All or nothing: a fresh store is made and written beside the refused one, then the refused
    // store (with its write-ahead files) is moved aside and the fresh one put in its place. Any
    // failure puts everything back as it was. `aside` is set to the refused store's new name.
    static std::unique_ptr<PrefStore> ReplaceRefused(const std::string& path, const KindOf& kindOf,
                                                     std::string& aside);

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
    // Throws naming `what`, with SQLite's own words when it reported an error; a damaged file is
    // refused, a disk or system failure is not.
    [[noreturn]] void Fail(const std::string& what) const;
    // A new, empty store written whole under a temporary name beside `path`; returns that name.
    static std::string MakeFresh(const std::string& path);
    void Validate(const KindOf& kindOf);
    void OpenForWriting();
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
