/*
 * Carries the settings between the save store, the audio device and the adaptive graphics. Load
 * checks each stored value against a range, Save writes back what changed, and Apply pushes the
 * values out without touching the store.
 */
#include "game/ui/GameSettings.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/audio.h"
#include "engine/platform/prefs.h"
#include "game/common/AdaptiveGraphics.h"

namespace game {

namespace {
// A missing key gives the fallback silently; one out of range gives it with a warning. The stored
// value is left as it is.
int Read(const char* key, int fallback, int least, int most) {
    if (!engine::Prefs::HasKey(key)) return fallback;
    int v = engine::Prefs::GetInt(key, fallback);
    if (v >= least && v <= most) return v;
    engine::Log::Warning(std::string("settings: ") + key + " is " + std::to_string(v) + ", not " +
                         std::to_string(least) + ".." + std::to_string(most) + "; using " +
                         std::to_string(fallback));
    return fallback;
}

// A missing key is written even when the value is the default.
void Keep(const char* key, int value) {
    if (!engine::Prefs::HasKey(key) || engine::Prefs::GetInt(key) != value) engine::Prefs::SetInt(key, value);
}

AdaptiveGraphics* Graphics() {
    return engine::World::HasCurrent() ? engine::World::Current().FindObjectOfType<AdaptiveGraphics>(true)
                                       : nullptr;
}
}  // namespace

GameSettings GameSettings::Load() {
    GameSettings s;
    s.soundOn = Read(kSoundOnKey, 1, 0, 1) == 1;
    s.volume = Read(kSoundVolumeKey, s.volume, 0, 100);
    // The profile's upper bound is the game's own list, checked when applied.
    s.graphics = Read(kGraphicsProfileKey, kAutomatic, kAutomatic, 1000);
    return s;
}

void GameSettings::Save() const {
    Keep(kSoundOnKey, soundOn ? 1 : 0);
    Keep(kSoundVolumeKey, volume);
    Keep(kGraphicsProfileKey, graphics);
}

void GameSettings::Apply() const {
    engine::AudioDevice::SetVolume(Loudness());
    AdaptiveGraphics* g = Graphics();
    // The volume is already set by now; without adaptive graphics just the profile is skipped, so
    // Apply can be called again later.
    if (!g) return;
    // With 3 profiles, 0 to 2 pin one; -1 or 5 frees a pinned profile instead.
    if (graphics >= 0 && graphics < int(g->graphicsProfiles.size()))
        g->PinProfile(graphics);
    else if (g->PinnedProfile() >= 0)
        g->Unpin();
}

}  // namespace game
