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

// Commits the store at the end of every frame that wrote to it, and on pause and quit.
class PrefsCommitter : public Subsystem {
public:
    void EndOfFrame() override;
    void Pause(bool paused) override;
    void Quit() override;
};

}  // namespace engine
