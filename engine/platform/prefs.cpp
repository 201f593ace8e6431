/*
 * Forwards static preference calls to one current store, looked up again on every call: the one
 * handed in through Use, or an in-memory one made on first need. The pointer is not owned, so the
 * owner has to switch away from a store before destroying it. A PrefStoreError from a commit ends
 * here as a log line, and the committer also spaces out its retries and its reports.
 */
#include "engine/platform/prefs.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

namespace {
PrefStore* g_store = nullptr;

std::unique_ptr<PrefStore>& Memory() {
    static std::unique_ptr<PrefStore> memory;
    return memory;
}

PrefStore& MemoryStore() {
    if (!Memory()) Memory() = std::make_unique<PrefStore>(":memory:");
    return *Memory();
}

PrefStore& S() {
    return g_store ? *g_store : MemoryStore();
}

void CommitReporting() {
    try {
        S().Commit();
    } catch (const PrefStoreError& e) {
        Log::Error(e.what());
    }
}
}  // namespace

bool Prefs::HasKey(const std::string& key) {
    return S().HasKey(key);
}
int Prefs::GetInt(const std::string& key, int d) {
    return S().GetInt(key, d);
}
std::string Prefs::GetString(const std::string& key, const std::string& d) {
    return S().GetString(key, d);
}
void Prefs::SetInt(const std::string& key, int value) {
    S().SetInt(key, value);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    S().SetString(key, value);
}
void Prefs::DeleteKey(const std::string& key) {
    S().DeleteKey(key);
}
void Prefs::Save() {
    CommitReporting();
}

void Prefs::Use(PrefStore* store) {
    g_store = store;
    // Tests get a clean slate each time they switch back.
    if (!store) Memory().reset();
}

PrefStore* Prefs::Store() {
    return &S();
}

void PrefsCommitter::TryCommit(bool evenIfRecent) {
    PrefStore& store = S();
    if (!store.HasPendingWrites()) return;
    double now = Time::UnscaledNow();
    // A clock that went back (now below lastTry_) counts as time passed, so retries cannot stall.
    // After a failed try at 10.0, a frame at 10.5 is skipped and one at 11.0 tries again.
    if (store.CommitFailing() && !evenIfRecent && now - lastTry_ < kRetrySeconds && now >= lastTry_) return;
    lastTry_ = now;
    try {
        store.Commit();
        reported_ = false;
    } catch (const PrefStoreError& e) {
        if (reported_ && now - lastReport_ < kReportSeconds && now >= lastReport_) return;
        reported_ = true;
        lastReport_ = now;
        Log::Error(std::string(e.what()) + "; the changes are kept in memory and retried");
    }
}

void PrefsCommitter::EndOfFrame() {
    TryCommit(false);
}
// The flag is ignored: either value commits at once, without the retry wait.
void PrefsCommitter::Pause(bool) {
    TryCommit(true);
}
void PrefsCommitter::Quit() {
    TryCommit(true);
}

}  // namespace engine
