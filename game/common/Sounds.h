#pragma once
// The game's short sounds, reached by name from anywhere in one line:
//
//   Sounds::Play(Sound::UpgradeBought);
//
// The registry lives on an object of the main scene (the content makes the clips at start-up); with
// no registry, or muted, Play does nothing, so callers never check.
#include <array>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/platform/audio.h"

namespace game {

enum class Sound { Counting, PiecePulled, Unload, Shredder, CoinLanded, UpgradeBought, NextDay };
inline constexpr int kSoundCount = int(Sound::NextDay) + 1;

class Sounds : public engine::Component {
public:
    static inline engine::Handle<Sounds> Instance;

    static void Play(Sound sound);
    // The clip of a sound, for components with an audio source of their own; may be null.
    static std::shared_ptr<engine::AudioClip> Clip(Sound sound);
    // Off: Play does nothing.
    static void SetMuted(bool muted) { _muted = muted; }
    static bool Muted() { return _muted; }

    // A sound restarted sooner than this after its last start is skipped, so that a burst of coins or
    // pieces ticks instead of buzzing.
    void SetClip(Sound sound, std::shared_ptr<engine::AudioClip> clip, float volume, float minGap = 0.05f);

    void OnCreate() override;
    void OnDestroy() override;

private:
    struct Entry {
        std::shared_ptr<engine::AudioClip> clip;
        float volume = 1.f;
        float minGap = 0.05f;
        engine::Handle<engine::AudioSource> source;
    };
    std::array<Entry, kSoundCount> _entries;
    static inline bool _muted = false;
};

}  // namespace game
