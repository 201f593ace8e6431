#pragma once
// The player's settings: sound on or off and its volume, and the graphics profile (chosen by the frame
// rate, or a fixed one). Kept in the save store; a value out of its range reads as the default, with
// a warning naming the key (a value of the wrong kind never gets here: the store refuses it at open).
#include "game/common/SaveKeys.h"

namespace game {

struct GameSettings {
    // Their keys in the save store.
    static constexpr const char* kSoundOnKey = SaveKeys::SoundOn;
    static constexpr const char* kSoundVolumeKey = SaveKeys::SoundVolume;
    static constexpr const char* kGraphicsProfileKey = SaveKeys::GraphicsProfile;

    static constexpr int kAutomatic = -1;
    static constexpr int kVolumeStep = 10;

    bool soundOn = true;
    int volume = 100;           // percent
    int graphics = kAutomatic;  // or the index of a fixed profile

    static GameSettings Load();
    // Writes the keys whose values differ from the store's.
    void Save() const;
    // Sets the speakers' volume and pins or frees the adaptive graphics (a profile the game does not
    // have reads as automatic).
    void Apply() const;
    // What the speakers get, 0..1.
    float Loudness() const { return soundOn ? float(volume) / 100.f : 0.f; }
};

}  // namespace game
