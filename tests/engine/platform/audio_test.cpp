// Sources keep time without a device, so game code reads the same state headless.
#include "engine/platform/audio.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>

#include "engine/core/core.h"

using namespace engine;

namespace {

TEST(AudioSource, PlaysForTheClipsLengthLoopsAndStops) {
    World world;
    auto* s = CreateObject("Counter")->AddComponent<AudioSource>();
    s->clip = AudioClip::Tone(440.f, 0.5f);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // A frame advances 1/60 s, so 20 frames reach 0.333 s of the 0.5 s clip; 11 more make 0.517 s,
    // just past the end.
    world.RunFrames(20);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 20.f / 60.f, 1e-3f);
    world.RunFrames(11);
    EXPECT_FALSE(s->isPlaying()) << "half a second is over";

    s->loop = true;
    s->Play();
    // 1.5 s is three times the clip's length, so the time has to wrap instead of growing.
    world.RunFrames(90);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_LE(s->time(), 0.5f + 1e-3f) << "round and round";
    s->Stop();
    EXPECT_FALSE(s->isPlaying());

    // Looping is still on, so the source can't simply have run out when it is found silent.
    s->Play();
    s->gameObject().SetActive(false);
    EXPECT_FALSE(s->isPlaying()) << "switched off, it falls silent";
    // Active again, so the missing clip is the only reason left for staying silent.
    s->gameObject().SetActive(true);
    s->clip = nullptr;
    s->Play();
    EXPECT_FALSE(s->isPlaying()) << "nothing to play";
}

TEST(AudioSource, RendersItsClipScaledByVolumeAndCopiesAreSilent) {
    World world;
    auto* s = CreateObject("Beep")->AddComponent<AudioSource>();
    s->clip = AudioClip::Create({0.5f, -0.5f, 0.25f});
    s->volume = 0.5f;
    s->Play();
    // Starts non-zero to show that rendering adds to the buffer: 0.1 + 0.5 * 0.5 = 0.35 for the
    // first sample, and the fourth, past the three-sample clip, keeps its 0.1.
    float out[4] = {0.1f, 0.1f, 0.1f, 0.1f};
    s->Render(out, 4);
    EXPECT_FLOAT_EQ(out[0], 0.35f);
    EXPECT_FLOAT_EQ(out[1], -0.15f);
    EXPECT_FLOAT_EQ(out[2], 0.225f);
    EXPECT_FLOAT_EQ(out[3], 0.1f) << "nothing after the end";
    EXPECT_FALSE(s->isPlaying());
    // Restarted so that the clone is taken from a playing source; the copy shares the clip but not
    // the playback.
    s->Play();
    GameObject* copy = Clone(s->gameObject(), nullptr);
    auto* c = copy->GetComponent<AudioSource>();
    EXPECT_EQ(c->clip, s->clip);
    EXPECT_FALSE(c->isPlaying());
}

TEST(AudioClip, SynthLastsAsLongAsItsLastVoiceAndStaysInRange) {
    std::vector<SynthVoice> voices = {
        {SynthVoice::Wave::Square, 200.f, 100.f, 0.f, 0.1f, 0.9f},
        {SynthVoice::Wave::Noise, 1.f, 1.f, 0.05f, 0.15f, 0.9f},
    };
    auto clip = AudioClip::Synth(voices);
    // The second voice starts at 0.05 s and lasts 0.15 s, so it ends at 0.2 s, after the first
    // one's 0.1 s. While both sound, their 0.9 volumes could add up to 1.8, hence the clamp
    // checked below.
    EXPECT_EQ(clip->samples().size(), size_t(0.2f * AudioClip::kSampleRate));
    float peak = 0.f;
    for (float v : clip->samples()) peak = std::max(peak, std::abs(v));
    EXPECT_LE(peak, 1.f) << "overlapping voices are clamped";
    EXPECT_GT(peak, 0.5f);
    EXPECT_EQ(clip->samples().front(), 0.f) << "the attack starts from silence, so it does not click";
    EXPECT_NEAR(clip->samples().back(), 0.f, 1e-3f) << "and decays to silence";
    // Noise has to be generated the same way each time for this to hold.
    EXPECT_EQ(AudioClip::Synth(voices)->samples(), clip->samples()) << "the same recipe, the same sound";
    EXPECT_TRUE(AudioClip::Synth({})->samples().empty());
}

}  // namespace

// The speakers' volume scales everything mixed; at 0 the mix is silence (a dummy driver stands in for
// the sound card).
TEST(AudioDevice, VolumeScalesTheMixAndZeroIsSilent) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (float volume : {1.f, 0.5f, 0.f}) {
        World world;
        auto& device = world.AddSubsystem<AudioDevice>();
        auto* s = CreateObject("Tone")->AddComponent<AudioSource>();
        s->clip = AudioClip::Tone(440.f, 1.f);
        s->loop = true;
        s->Play();
        AudioDevice::SetVolume(volume);
        world.RunFrames(3);
        float peak = 0.f;
        for (float v : device.lastMix()) peak = std::max(peak, std::abs(v));
        // An empty mix would also give a peak of 0 and let the silent case pass without any
        // mixing.
        EXPECT_FALSE(device.lastMix().empty());
        EXPECT_NEAR(peak, 0.5f * volume, 0.02f) << volume;
        if (volume == 0.f) {
            // Exact, since the tolerance above would accept a faint remainder.
            EXPECT_EQ(peak, 0.f);
        }
    }
    // The volume is set on the class, not on one device, so it would carry over into later tests.
    AudioDevice::SetVolume(1.f);
    ::unsetenv("SDL_AUDIODRIVER");
}
