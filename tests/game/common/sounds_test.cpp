// The game's sound registry: one call plays a sound, bursts tick instead of buzzing, mute silences.
#include "game/common/Sounds.h"

#include <gtest/gtest.h>

#include "game/game_fixture.h"

namespace {

class SoundsTest : public gametest::GameTest {
protected:
    // Mute is static and would outlast a test, so it is cleared both here and in TearDown.
    void SetUp() override {
        GameTest::SetUp();
        game::Sounds::SetMuted(false);
        engine::BuildScope scope;
        sounds = engine::CreateObject("Resource")->AddComponent<game::Sounds>();
    }
    void TearDown() override {
        game::Sounds::SetMuted(false);
        GameTest::TearDown();
    }
    // Children follow the order of the SetClip calls, not the sound's value: index 0 is CoinLanded
    // in one test and UpgradeBought in the other.
    engine::AudioSource* Source(size_t i) {
        return sounds->transform().GetChild(int(i))->gameObject().GetComponent<engine::AudioSource>();
    }
    game::Sounds* sounds = nullptr;
};

TEST_F(SoundsTest, PlayStartsTheSoundsOwnSourceAndSkipsRestartsTooSoon) {
    // The last two arguments are the volume and the shortest gap in seconds between two starts.
    sounds->SetClip(game::Sound::CoinLanded, engine::AudioClip::Tone(1000.f, 0.5f), 0.2f, 0.1f);
    sounds->SetClip(game::Sound::Unload, engine::AudioClip::Tone(200.f, 0.5f), 0.3f);
    auto* coin = Source(0);
    EXPECT_EQ(coin->volume, 0.2f);
    game::Sounds::Play(game::Sound::CoinLanded);
    EXPECT_TRUE(coin->isPlaying());
    EXPECT_FALSE(Source(1)->isPlaying()) << "every sound has a source of its own";
    // At 60 frames a second this is 0.05 s, inside the 0.1 s gap, so the second Play leaves the
    // running sound alone. Six more frames make 0.15 s, and the third Play rewinds it.
    Frames(3);
    game::Sounds::Play(game::Sound::CoinLanded);
    EXPECT_GT(coin->time(), 0.04f) << "a restart within the gap is skipped";
    Frames(6);
    game::Sounds::Play(game::Sound::CoinLanded);
    EXPECT_EQ(coin->time(), 0.f) << "later it starts again";
    game::Sounds::Play(game::Sound::NextDay);  // no clip: nothing happens
}

TEST_F(SoundsTest, MutedOrWithoutARegistryNothingPlays) {
    sounds->SetClip(game::Sound::UpgradeBought, engine::AudioClip::Tone(500.f, 0.5f), 0.2f);
    game::Sounds::SetMuted(true);
    game::Sounds::Play(game::Sound::UpgradeBought);
    EXPECT_FALSE(Source(0)->isPlaying());
    game::Sounds::SetMuted(false);
    engine::Destroy(&sounds->gameObject());
    // Gives the destruction a frame to take effect before Instance is read.
    Frames(1);
    EXPECT_FALSE(game::Sounds::Instance);
    // Without a registry the call must simply return, and Clip must answer null.
    game::Sounds::Play(game::Sound::UpgradeBought);
    EXPECT_EQ(game::Sounds::Clip(game::Sound::UpgradeBought), nullptr);
}

}  // namespace
