// The pause and settings panel on the shipped main scene: Escape pauses the game as the background
// does, the settings reach the speakers and the graphics, are saved under their keys and come back on
// the next start.
#include <gtest/gtest.h>

#include <vector>

#include "content/boot.h"
#include "engine/physics/layers.h"
#include "engine/platform/audio.h"
#include "engine/ui/ui_rect.h"
#include "game/common/AdaptiveGraphics.h"
#include "game/game_fixture.h"
#include "game/ui/PausePanel.h"

namespace {

using engine::Key;
using game::PausePanel;

class PausePanelTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        content::Load({FERROUS_CONTENT_DIR, ""});
        Build();
    }
    void TearDown() override {
        engine::Layers::Reset();
        engine::AudioDevice::SetVolume(1.f);
        GameTest::TearDown();
    }
    void Build() {
        {
            engine::BuildScope scope;
            content::BuildMainScene();
        }
        Frames(30);
        panel = PausePanel::Instance.Get();
        ASSERT_TRUE(panel);
    }
    // One frame with these keys going down, then one with none.
    void Press(std::vector<Key> keys) {
        engine::RawInput raw;
        for (Key k : keys) raw.keys[int(k)] = true;
        engine::Input::Feed(raw);
        engine::World::Current().Frame(engine::World::kHeadlessFrameTime);
        Frames(1);
    }
    static bool Paused() { return engine::World::Current().paused(engine::World::PauseReason::Menu); }

    PausePanel* panel = nullptr;
};

// Escape opens the panel and stops the game's clock; Escape again lets it run on.
TEST_F(PausePanelTest, EscapePausesTheGameAndShowsThePanel) {
    EXPECT_FALSE(panel->box->activeSelf());
    Press({Key::Escape});
    ASSERT_TRUE(Paused());
    EXPECT_TRUE(world.paused()) << "the same pause as the background: the pause hooks ran";
    EXPECT_TRUE(panel->box->activeSelf());
    float before = engine::Time::Now();
    int64_t frame = engine::Time::FrameCount();
    Frames(30);
    EXPECT_EQ(engine::Time::Now(), before) << "game time stands still";
    EXPECT_EQ(engine::Time::FrameCount(), frame);
    Press({Key::Escape});
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(panel->box->activeSelf());
    Frames(2);
    EXPECT_GT(engine::Time::Now(), before);
}

// Down to the volume, left three times: 70 %; on to the sound and off; the graphics one step on from
// automatic pins the lowest profile. Each change is in the store at once, and a fresh start (a new
// world on the same store) brings them back to the speakers and the graphics.
TEST_F(PausePanelTest, SettingsAreSavedAndComeBackAfterARestart) {
    Press({Key::Escape});
    Press({Key::Down});
    Press({Key::Down});
    ASSERT_EQ(panel->selected(), PausePanel::Volume);
    for (int i = 0; i < 3; ++i) Press({Key::Left});
    EXPECT_EQ(panel->settings().volume, 70);
    EXPECT_FLOAT_EQ(engine::AudioDevice::Volume(), 0.7f);
    Press({Key::Up});
    Press({Key::Enter});
    EXPECT_FALSE(panel->settings().soundOn);
    EXPECT_EQ(engine::AudioDevice::Volume(), 0.f) << "sound off is silence";
    Press({Key::Down});
    Press({Key::Down});
    Press({Key::Right});
    auto* graphics = world.FindObjectOfType<game::AdaptiveGraphics>(true);
    ASSERT_TRUE(graphics);
    EXPECT_EQ(graphics->PinnedProfile(), 0);
    EXPECT_EQ(panel->GraphicsCaption(), "Low");
    EXPECT_EQ(engine::Prefs::GetInt("soundVolume", -5), 70);
    EXPECT_EQ(engine::Prefs::GetInt("soundOn", -5), 0);
    EXPECT_EQ(engine::Prefs::GetInt("graphicsProfile", -5), 0);

    engine::AudioDevice::SetVolume(1.f);
    {
        engine::World again;
        Build();
        EXPECT_EQ(panel->settings().volume, 70);
        EXPECT_FALSE(panel->settings().soundOn);
        EXPECT_EQ(engine::AudioDevice::Volume(), 0.f);
        auto* g = again.FindObjectOfType<game::AdaptiveGraphics>(true);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->PinnedProfile(), 0);
        EXPECT_FALSE(Paused()) << "a new run starts playing";
    }
}

// Values out of range (a hand-edited store) read as the defaults, with a warning naming the key.
TEST_F(PausePanelTest, OutOfRangeSettingsReadAsDefaults) {
    engine::Prefs::SetInt("soundVolume", 250);
    engine::Prefs::SetInt("soundOn", 7);
    engine::Prefs::SetInt("graphicsProfile", 99);
    game::GameSettings s = game::GameSettings::Load();
    EXPECT_EQ(s.volume, 100);
    EXPECT_TRUE(s.soundOn);
    EXPECT_TRUE(log.Contains("soundVolume"));
    EXPECT_TRUE(log.Contains("soundOn"));
    s.Apply();
    auto* graphics = world.FindObjectOfType<game::AdaptiveGraphics>(true);
    ASSERT_TRUE(graphics);
    EXPECT_EQ(graphics->PinnedProfile(), -1) << "a profile the game lacks is automatic";
}

// A tap on Quit asks the run to end; Enter on Resume, chosen when the panel opens, plays on.
TEST_F(PausePanelTest, TapOnQuitEndsTheRunAndEnterResumes) {
    Press({Key::Escape});
    engine::Vec2 at = panel->rows[PausePanel::Quit]
                          .back->gameObject()
                          .GetComponent<engine::UIRect>()
                          ->screenRect()
                          .center();
    for (bool down : {true, true, false}) {
        engine::RawInput raw;
        raw.touchDown = down;
        raw.touchPosition = at;
        engine::Input::Feed(raw);
        world.Frame(engine::World::kHeadlessFrameTime);
    }
    EXPECT_TRUE(world.quitRequested());
    EXPECT_EQ(panel->selected(), PausePanel::Quit);
    panel->Select(PausePanel::Resume);
    Press({Key::Enter});
    EXPECT_FALSE(Paused());
}

}  // namespace
