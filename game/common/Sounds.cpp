/*
 * Gives each sound its own slot of clip, settings and audio source, and lets static calls reach
 * the slots through the Instance handle.
 */
#include "game/common/Sounds.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace game {

void Sounds::OnCreate() {
    Instance = this;
}

void Sounds::OnDestroy() {
    // Another registry may have taken the handle since, and it must keep it.
    if (Instance.Get() == this) Instance = nullptr;
}

void Sounds::SetClip(Sound sound, std::shared_ptr<engine::AudioClip> clip, float volume, float minGap) {
    Entry& e = _entries[size_t(sound)];
    e.clip = std::move(clip);
    e.volume = volume;
    e.minGap = minGap;
    // One source a sound, so that different sounds overlap.
    if (!e.source)
        e.source = engine::CreateObject("Sound", &transform())->AddComponent<engine::AudioSource>();
    e.source->clip = e.clip;
    e.source->volume = volume;
}

void Sounds::Play(Sound sound) {
    Sounds* self = Instance.Get();
    if (!self || _muted) return;
    Entry& e = self->_entries[size_t(sound)];
    if (!e.clip || !e.source) return;
    // The source's playback time measures the gap: with 0.05, a call at 0.03 s is dropped and one
    // at 0.06 s restarts the clip.
    if (e.source->isPlaying() && e.source->time() < e.minGap) return;
    e.source->Play();
}

std::shared_ptr<engine::AudioClip> Sounds::Clip(Sound sound) {
    Sounds* self = Instance.Get();
    return self ? self->_entries[size_t(sound)].clip : nullptr;
}

}  // namespace game
