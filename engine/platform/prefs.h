#pragma once
// The game's face of the preference store: static calls on the store the application opened.
// Without an open store (a unit test that opened none) values live in memory only.
#include <string>

#include "engine/core/subsystem.h"
#include "engine/platform/pref_store.h"

namespace engine {

class Prefs {
public:
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    // Commits now (the engine also does at the end of every frame).
    static void Save();

    // The store calls go to; nullptr switches back to a fresh in-memory store.
    static void Use(PrefStore* store);
    static PrefStore* Store();
};

// Commits the store at the end of every frame that wrote to it, and on pause and quit. While the
// disk refuses, the changes wait in memory: retried at most once a second, logged at most once a
// minute (whoever owns the store reports what never reached the disk at the end).
class PrefsCommitter : public Subsystem {
public:
    static constexpr double kRetrySeconds = 1.0;
    static constexpr double kReportSeconds = 60.0;

    void EndOfFrame() override;
    void Pause(bool paused) override;
    void Quit() override;

private:
    void TryCommit(bool evenIfRecent);
    double lastTry_ = 0.0;
    double lastReport_ = 0.0;
    bool reported_ = false;
};

}  // namespace engine
