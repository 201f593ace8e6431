#pragma once
// Sounds: clips of mono samples played by audio sources. Sources keep time by the frame whether or
// not a device is open (headless runs and tests), so isPlaying() reads the same everywhere; an
// AudioDevice installed by the executable mixes what the sources played each frame and sends it to
// the speakers from the main thread.
//
//   auto tick = AudioClip::Tone(880.f, 0.05f);
//   auto* source = obj->AddComponent<AudioSource>();
//   source->clip = tick;
//   if (!source->isPlaying()) source->Play();
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/subsystem.h"

namespace engine {

// One voice of a synthesized clip: a wave gliding from one pitch to another, with a short attack and a
// decay to silence at its end. Voices of a clip are summed.
struct SynthVoice {
    enum class Wave { Sine, Square, Triangle, Noise };
    Wave wave = Wave::Sine;
    float fromHz = 440.f;
    float toHz = 440.f;  // the pitch glides linearly from fromHz to toHz
    float start = 0.f;   // seconds into the clip
    float seconds = 0.1f;
    float volume = 0.5f;
    float attack = 0.005f;  // seconds of fade-in, so that the voice does not click
};

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;
    // Mono samples in -1..1 at kSampleRate.
    static std::shared_ptr<AudioClip> Create(std::vector<float> samples);
    // A sine tone with a short fade in and out, so that it does not click.
    static std::shared_ptr<AudioClip> Tone(float hertz, float seconds, float volume = 0.5f);
    // The sum of the voices, as long as the last one lasts, clamped to -1..1. Noise is the same for
    // the same voices (its own generator, so that making sounds leaves the game's random numbers alone).
    static std::shared_ptr<AudioClip> Synth(const std::vector<SynthVoice>& voices);

    const std::vector<float>& samples() const { return samples_; }
    float length() const { return float(samples_.size()) / float(kSampleRate); }

private:
    std::vector<float> samples_;
};

class AudioSource : public Component {
public:
    AudioSource() = default;
    // A copy has the settings and is silent until played.
    AudioSource(const AudioSource& o)
        : Component(o), clip(o.clip), volume(o.volume), loop(o.loop), playOnEnable(o.playOnEnable) {}

    std::shared_ptr<AudioClip> clip;
    float volume = 1.f;
    bool loop = false;
    bool playOnEnable = false;

    // Starts the clip from its beginning (again, if it was playing).
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the clip.
    float time() const { return float(position_) / float(AudioClip::kSampleRate); }

    // Adds what this source plays over the next `count` samples into `out` and moves on by as much.
    void Render(float* out, int count);

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    size_t position_ = 0;
    bool playing_ = false;
};

// The speakers. Without a device (none on the machine, or an offscreen run) it stays silent and says so
// in one log line; the drivers' own complaints while looking for one are kept off the terminal.
class AudioDevice : public Subsystem {
public:
    AudioDevice();
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    bool open() const { return device_ != 0; }
    // The volume of everything the speakers play, 0 (silent) to 1; kept across devices.
    static void SetVolume(float volume);
    static float Volume();
    // What the last frame sent to the speakers (also mixed without a device), for checks.
    const std::vector<float>& lastMix() const { return mix_; }

    void Animate(float dt, float unscaledDt) override;
    void Pause(bool paused) override;

private:
    unsigned device_ = 0;
    std::vector<float> mix_;
};

}  // namespace engine
