/*
 * Synthesizes clips, moves playing sources through them and mixes the result for the speakers.
 * Play puts a source on a shared list, and it leaves the list when it is stopped or disabled or
 * its clip runs out. Each frame exactly one caller advances a source through Render:
 * AudioDevice::Animate when that subsystem exists, even if no sound card opened, or else the
 * source's own OnFrame. Everything is counted in samples at AudioClip::kSampleRate, so both routes
 * keep the same time.
 */
#include "engine/platform/audio.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// Sources that are playing, so that the device finds them without walking the world.
std::vector<AudioSource*>& Playing() {
    static std::vector<AudioSource*> list;
    return list;
}
void Listen(AudioSource* s) {
    auto& l = Playing();
    // Play may be called on a source that is already playing; a second entry would mix it twice
    // and run it at double speed.
    if (std::find(l.begin(), l.end(), s) == l.end()) l.push_back(s);
}
void Forget(AudioSource* s) {
    auto& l = Playing();
    l.erase(std::remove(l.begin(), l.end(), s), l.end());
}
// Samples a source moves on by in a frame of this length; the device mixes the same amount.
int SamplesFor(float seconds) {
    // A frame of 1/60 s gives 735 samples.
    return int(std::lround(double(seconds) * AudioClip::kSampleRate));
}

// Expects phase in 0..1. The triangle rises from -1 at 0 to 1 at 0.5 and falls back to -1 at 1.
float Wave(SynthVoice::Wave wave, float phase, uint32_t& noise) {
    switch (wave) {
        case SynthVoice::Wave::Sine:
            return std::sin(2.f * 3.14159265f * phase);
        case SynthVoice::Wave::Square:
            return phase < 0.5f ? 1.f : -1.f;
        case SynthVoice::Wave::Triangle:
            return phase < 0.5f ? 4.f * phase - 1.f : 3.f - 4.f * phase;
        case SynthVoice::Wave::Noise:
            // An xorshift step: the state must start nonzero, since zero would stay zero. Dividing
            // by 2^31 and subtracting 1 maps the 32-bit value to -1..1.
            noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
            return float(noise) / 2147483648.f - 1.f;
    }
    return 0.f;
}

// Standard error pointed at /dev/null for as long as it lives. Sound drivers print pages of
// messages of their own when there is no card; the game says it in one line instead.
class QuietStderr {
public:
    QuietStderr() {
        // Text buffered before the switch still belongs on the real stream; the flush in the
        // destructor likewise sends late driver output to /dev/null.
        std::fflush(stderr);
        saved_ = dup(2);
        int null = open("/dev/null", O_WRONLY);
        // Without a saved descriptor there would be no way back, so stderr is then left as it is.
        if (saved_ >= 0 && null >= 0) dup2(null, 2);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, 2);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::vector<float> samples) {
    auto c = std::make_shared<AudioClip>();
    c->samples_ = std::move(samples);
    return c;
}

std::shared_ptr<AudioClip> AudioClip::Tone(float hertz, float seconds, float volume) {
    size_t n = size_t(std::max(0.f, seconds) * float(kSampleRate));
    std::vector<float> s(n);
    // Capped at half the clip so the two ramps never overlap: 100 samples fade over 50 each way,
    // while longer clips use 220.
    const size_t fade = std::min<size_t>(n / 2, kSampleRate / 200);  // 5 ms
    for (size_t i = 0; i < n; ++i) {
        float env = 1.f;
        if (fade > 0 && i < fade) env = float(i) / float(fade);
        if (fade > 0 && n - 1 - i < fade) env = std::min(env, float(n - 1 - i) / float(fade));
        s[i] = volume * env * std::sin(2.f * 3.14159265f * hertz * float(i) / float(kSampleRate));
    }
    return Create(std::move(s));
}

std::shared_ptr<AudioClip> AudioClip::Synth(const std::vector<SynthVoice>& voices) {
    size_t n = 0;
    for (const SynthVoice& v : voices)
        n = std::max(n, size_t(std::max(0.f, v.start + v.seconds) * float(kSampleRate)));
    std::vector<float> s(n, 0.f);
    // The fixed seed makes the result repeatable. The state runs on from voice to voice, so two
    // noise voices in one clip differ.
    uint32_t noise = 0x9e3779b9u;
    for (const SynthVoice& v : voices) {
        const size_t first = size_t(std::max(0.f, v.start) * float(kSampleRate));
        const size_t count = size_t(std::max(0.f, v.seconds) * float(kSampleRate));
        // At least one sample long, which keeps the division below away from zero.
        const float attack = std::max(v.attack, 1.f / float(kSampleRate));
        float phase = 0.f;
        // The bound on n matters for a negative start: start -0.1 with 0.5 seconds gives 22050
        // samples of voice but only 17640 of clip, so the tail is cut.
        for (size_t i = 0; i < count && first + i < n; ++i) {
            const float t = float(i) / float(kSampleRate);
            const float k = count > 1 ? float(i) / float(count - 1) : 1.f;
            const float fall = 1.f - k;
            // The squared fall has the voice down to a quarter of its level halfway through, and
            // at zero on its last sample.
            const float env = std::min(1.f, t / attack) * fall * fall;
            s[first + i] += v.volume * env * Wave(v.wave, phase, noise);
            // Phase is accumulated step by step so that a gliding pitch stays continuous; 440 Hz
            // adds about 0.01 per sample.
            phase += (v.fromHz + (v.toHz - v.fromHz) * k) / float(kSampleRate);
            // Wave compares phase with 0.5, so it has to be wrapped back below 1.
            phase -= std::floor(phase);
        }
    }
    for (float& x : s) x = std::clamp(x, -1.f, 1.f);
    return Create(std::move(s));
}

void AudioSource::Play() {
    position_ = 0;
    playing_ = clip && !clip->samples().empty() && isActiveAndEnabled();
    if (playing_) Listen(this);
}

void AudioSource::Stop() {
    playing_ = false;
    position_ = 0;
    Forget(this);
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

// A null out advances the position without writing sound. With a 100-sample clip at position 90
// and a count of 20, a looping source wraps and ends at 10, while any other adds 10 samples and
// stops.
void AudioSource::Render(float* out, int count) {
    if (!playing_ || !clip) return;
    const std::vector<float>& s = clip->samples();
    for (int i = 0; i < count && playing_; ++i) {
        if (position_ >= s.size()) {
            if (!loop || s.empty()) {
                playing_ = false;
                break;
            }
            position_ = 0;
        }
        if (out) out[i] += s[position_] * volume;
        ++position_;
    }
    // A clip that ends exactly on the frame's last sample stops now instead of reading as playing
    // for one more frame.
    if (playing_ && position_ >= s.size() && !loop) playing_ = false;
    if (!playing_) Forget(this);
}

void AudioSource::OnFrame() {
    // Without a device the source keeps time alone; with one, the device moves it on while mixing.
    if (playing_ && !World::Current().GetSubsystem<AudioDevice>())
        Render(nullptr, SamplesFor(Time::UnscaledDeltaTime()));
}

namespace {
float g_volume = 1.f;
}

void AudioDevice::SetVolume(float volume) {
    g_volume = std::clamp(volume, 0.f, 1.f);
}
float AudioDevice::Volume() {
    return g_volume;
}

AudioDevice::AudioDevice() {
    std::string why;
    {
        // The inner block restores stderr before the log line below is written.
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            why = SDL_GetError();
        } else {
            SDL_AudioSpec want{}, have{};
            want.freq = AudioClip::kSampleRate;
            want.format = AUDIO_F32SYS;
            want.channels = 1;
            want.samples = 1024;
            // With no callback set, SDL takes its samples from SDL_QueueAudio. Allowing no changes
            // makes SDL convert for the hardware, so the mix can stay mono float.
            device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
            if (device_ == 0) {
                why = SDL_GetError();
                // Undone here because the destructor returns early when there is no device.
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            }
        }
    }
    if (device_ == 0) {
        Log::Info("no sound device, playing silent" + (why.empty() ? std::string() : " (" + why + ")"));
        return;
    }
    // SDL opens a device paused.
    SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Animate(float, float unscaledDt) {
    int n = SamplesFor(unscaledDt);
    if (n <= 0) return;
    mix_.assign(size_t(n), 0.f);
    // Render takes a finished source off the shared list, so the loop walks a copy.
    std::vector<AudioSource*> playing = Playing();
    for (AudioSource* s : playing) s->Render(mix_.data(), n);
    // Clamped after summing: two sources at 0.8 reach 1.6 and come out as 1 at full volume.
    for (float& v : mix_) v = std::clamp(v * g_volume, -1.f, 1.f);
    // Comes after the mixing so that sources advance and lastMix() is filled without a device too.
    if (device_ == 0) return;
    // A frame's worth ahead keeps the speakers fed through an uneven frame.
    if (SDL_GetQueuedAudioSize(device_) < sizeof(float) * size_t(n)) {
        // With n = 735 the limit is 2940 bytes. Below it, 735 zeros go in first, so at least two
        // frames' worth is queued once the mix follows.
        std::vector<float> lead(size_t(n), 0.f);
        SDL_QueueAudio(device_, lead.data(), Uint32(lead.size() * sizeof(float)));
    }
    SDL_QueueAudio(device_, mix_.data(), Uint32(mix_.size() * sizeof(float)));
}

void AudioDevice::Pause(bool paused) {
    if (device_ == 0) return;
    // Dropping the queue keeps leftover sound from playing on resume; the next Animate then finds
    // it short and adds the silent lead again.
    if (paused) SDL_ClearQueuedAudio(device_);
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

}  // namespace engine
