// The gameplay HUD: the day strip, the progress bar's counter and the next-day button.
#include <gtest/gtest.h>

#include "content/base/looks.h"
#include "content/boot.h"
#include "engine/physics/layers.h"
#include "engine/ui/canvas.h"
#include "engine/ui/row_layout.h"
#include "game/common/FPS.h"
#include "game/common/LevelProgress.h"
#include "game/common/Sounds.h"
#include "game/progression/LevelController.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/IndicatorUI.h"
#include "game/ui/ProgressBarUI.h"
#include "game/ui/ProgressionUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/canvas_fixture.h"

namespace {

using engine::Color;
using engine::GameObject;

// Three distinct colours, so a marker's state can be read from its colour alone.
const Color kDefault = Color::Hex(0x888888), kComplete = Color::Hex(0x00ff00),
            kCurrent = Color::Hex(0xffaa00);

// Builds by hand the parts that ProgressionUI needs. The row holds a template for the day markers
// and a slot for the next location, and Init puts its own markers between the two.
class DayStripTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Open before the canvas is made and until SetUp returns, so the whole strip is built
        // inside one scope.
        engine::BuildScope scope;
        GameObject* canvas = gametest::CreateCanvas();
        GameObject* root = content::UIFill("Strip", canvas);
        strip = root->AddComponent<game::ProgressionUI>();
        strip->cg = root->AddComponent<engine::CanvasGroup>();
        // The strip starts invisible because Show is what fades it in.
        strip->cg->SetAlpha(0.f);
        strip->colorDefault = kDefault;
        strip->colorComplete = kComplete;
        strip->colorCurrent = kCurrent;
        strip->txtDays = content::AddText(content::UIFill("Days", root), "", 20.f, Color::White());
        GameObject* row = content::UIFill("Content", root);
        row->AddComponent<engine::HorizontalRow>();
        strip->content = &row->transform();
        GameObject* item =
            content::UIObject("Item", row, {0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.5f}, {0.f, 0.f}, {60.f, 80.f});
        // The accessors below rely on this layout: the marker is the item's first child, the
        // highlight is the marker's first child, and the tick is found by the name checker.
        GameObject* marker = content::UIObject("Marker", item, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                               {0.f, 0.f}, {40.f, 40.f});
        content::AddImage(marker, Color::White());
        content::UIFill("Highlight", marker)->SetActive(false);
        content::UIFill("checker", marker)->SetActive(false);
        item->SetActive(false);
        strip->itemTemplate = item;
        // Created after the template, but the markers come later still, so Init has to keep this
        // slot at the end of the row.
        GameObject* next = content::UIObject("NextStage", row, {0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.5f},
                                             {0.f, 0.f}, {60.f, 80.f});
        strip->imgNextStage = content::AddImage(content::UIFill("Icon", next), Color::White());
    }

    // The at call throws on a bad index, so a missing marker fails the test instead of reading
    // past the list.
    engine::Transform& Marker(size_t i) { return *strip->items.at(i)->GetChild(0); }
    engine::UIRect& MarkerRect(size_t i) { return *Marker(i).gameObject().GetComponent<engine::UIRect>(); }
    Color MarkerColor(size_t i) { return Marker(i).gameObject().GetComponent<engine::Image>()->color(); }
    bool HighlightOn(size_t i) { return Marker(i).GetChild(0)->gameObject().activeSelf(); }
    bool TickOn(size_t i) { return Marker(i).Find("checker")->gameObject().activeSelf(); }
    // Counts by the Clone in the name, which leaves out the template and the next-location slot.
    // The Alive check skips markers that are destroyed but still listed as children.
    int LiveMarkers() {
        int n = 0;
        for (engine::Transform* c : strip->content->children())
            if (c->gameObject().Alive() && c->gameObject().name().find("Clone") != std::string::npos) ++n;
        return n;
    }

    game::ProgressionUI* strip = nullptr;
};

TEST_F(DayStripTest, ThreeDaysWithTheSecondCurrent) {
    strip->Init(3, 1, {});
    ASSERT_EQ(strip->items.size(), 3u);
    EXPECT_EQ(MarkerColor(0), kComplete);
    EXPECT_TRUE(TickOn(0));
    EXPECT_FALSE(HighlightOn(0));

    EXPECT_EQ(MarkerColor(1), kCurrent);
    EXPECT_TRUE(HighlightOn(1));
    EXPECT_FALSE(TickOn(1));
    // Pivot at the bottom, lowered by half its height: the marker stays where it was, then grows.
    EXPECT_EQ(MarkerRect(1).pivot(), engine::Vec2(0.5f, 0.f));
    // The marker is 40 high, so moving its pivot from the middle to the bottom needs a shift of 40
    // / 2 = 20 down.
    EXPECT_EQ(MarkerRect(1).anchoredPosition().y, -20.f);
    Seconds(0.4f);
    // Only the height moves, from 40 to 60 in 0.4 s and back in the next 0.4 s; the width stays at
    // 40.
    EXPECT_NEAR(MarkerRect(1).sizeDelta().y, 60.f, 0.01f);
    EXPECT_EQ(MarkerRect(1).sizeDelta().x, 40.f);
    Seconds(0.4f);
    EXPECT_NEAR(MarkerRect(1).sizeDelta().y, 40.f, 0.01f) << "and shrinks back, for ever";

    EXPECT_EQ(MarkerColor(2), kDefault);
    // Days still to come are smaller: 40 * 0.7 = 28.
    EXPECT_EQ(MarkerRect(2).sizeDelta(), engine::Vec2(28.f, 28.f));
    EXPECT_FALSE(TickOn(2));
    EXPECT_FALSE(HighlightOn(2));

    EXPECT_FALSE(strip->itemTemplate->activeSelf());
    EXPECT_EQ(strip->imgNextStage->transform().parent()->GetSiblingIndex(), strip->content->childCount() - 1)
        << "the next location's icon follows the markers";
    EXPECT_EQ(strip->txtDays->text(), "1");
}

TEST_F(DayStripTest, ACurrentDayBeyondTheCountShowsEveryDayFinished) {
    // Indexes 0 to 2 all lie below 7, so each marker is finished and none is current.
    strip->Init(3, 7, {});
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(MarkerColor(i), kComplete) << i;
        EXPECT_TRUE(TickOn(i)) << i;
    }
}

TEST_F(DayStripTest, ASecondInitLeavesOnlyItsOwnMarkers) {
    strip->Init(3, 0, {});
    strip->Init(2, 1, {});
    // Checked before a frame has run as well: the first Init's three markers must count as gone at
    // once, not just after the next frame.
    EXPECT_EQ(LiveMarkers(), 2);
    Frames(1);
    EXPECT_EQ(LiveMarkers(), 2);
    EXPECT_EQ(strip->content->childCount(), 4) << "template, two markers, next-location slot";
    EXPECT_EQ(MarkerColor(1), kCurrent);
}

TEST_F(DayStripTest, ShowFadesInHoldsThreeSecondsThenRunsTheCallback) {
    int calls = 0;
    strip->Show([&] { ++calls; });
    // The row starts enlarged and shrinks to its normal size while the strip fades in.
    EXPECT_EQ(strip->content->localScale().x, 1.5f);
    Seconds(0.5f);
    EXPECT_EQ(strip->cg->alpha(), 1.f);
    EXPECT_NEAR(strip->content->localScale().x, 1.f, 1e-4f);
    // At 3.5 s the strip must still be visible and the callback not yet run. By 3.85 s it has
    // faded out and the callback has run once.
    Seconds(3.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_GT(strip->cg->alpha(), 0.f);
    Seconds(0.35f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(strip->cg->alpha(), 0.f);
}

class ProgressBarTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::BuildScope scope;
        GameObject* canvas = gametest::CreateCanvas();
        GameObject* root = content::UIFill("Bar", canvas);
        bar = root->AddComponent<game::ProgressBarUI>();
        bar->cgBar = root->AddComponent<engine::CanvasGroup>();
        GameObject* frame = content::UIObject("Frame", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                              {0.f, 0.f}, {400.f, 30.f});
        bar->rectBar = frame->GetComponent<engine::UIRect>();
        bar->imgFillMask = content::AddImage(content::UIFill("Fill", frame), Color::White());
        bar->imgFillMask->SetFill(engine::ImageFill::Horizontal);
        // Anchored to the frame's left edge, so its x is a distance along the bar. The height of 3
        // is there to show that placing it changes x alone.
        bar->rectCheckPoint =
            content::UIObject("Check", frame, {0.f, 0.5f}, {0.f, 0.5f}, {0.5f, 0.5f}, {0.f, 3.f}, {6.f, 40.f})
                ->GetComponent<engine::UIRect>();
        bar->txtPercent = content::AddText(content::UIFill("Percent", frame), "", 20.f, Color::White());
        bar->audioSource = root->AddComponent<engine::AudioSource>();
        bar->clip_Counting = engine::AudioClip::Tone(1000.f, 0.5f);
    }
    game::ProgressBarUI* bar = nullptr;
};

TEST_F(ProgressBarTest, FirstFramePlacesTheCheckpointAndFollowsProgress) {
    Frames(1);
    // The frame is 400 wide and the checkpoint sits at nine tenths of it: 400 * 0.9 = 360.
    EXPECT_EQ(bar->rectCheckPoint->anchoredPosition(), engine::Vec2(360.f, 3.f));
    EXPECT_EQ(bar->imgFillMask->fillAmount(), 0.f);
    game::LevelProgress::AddToJunkCounter(10.f);
    // 4 collected out of 10 gives a fill of 0.4, which the bar reaches within the 0.2 s wait.
    game::LevelProgress::OnCollected(4.f, true);
    Seconds(0.2f);
    EXPECT_NEAR(bar->imgFillMask->fillAmount(), 0.4f, 1e-5f);
    EXPECT_EQ(bar->txtPercent->text(), "40%");
    EXPECT_TRUE(bar->audioSource->isPlaying()) << "the counter ticks while it counts";
}

TEST_F(ProgressBarTest, CounterTruncatesAndClamps) {
    struct Case {
        float fill;
        const char* text;
    };
    // 75.5 is cut to 75, not rounded, and 99.9 stays 99, so 100% appears only when the bar is
    // full. Values outside 0 to 1 are held at the ends.
    for (Case c : {Case{0.755f, "75%"}, Case{1.7f, "100%"}, Case{-0.2f, "0%"}, Case{0.999f, "99%"}}) {
        SCOPED_TRACE(c.text);
        // No old value is passed and nothing resets the bar between cases, so the counter has to
        // run down as well as up. The wait is twice the 0.1 s run.
        bar->UpdateFill(c.fill, std::nullopt, 0.1f, engine::Ease::Linear);
        Seconds(0.2f);
        EXPECT_EQ(bar->txtPercent->text(), c.text);
    }
}

TEST_F(ProgressBarTest, AnOldValueSetsTheFillAtOnceAndStartsTheCounterThere) {
    bar->UpdateFill(0.9f, 0.5f, 1.f, engine::Ease::Linear);
    // Read before any frame runs, so the old value must be set by the call itself and not by the
    // animation.
    EXPECT_EQ(bar->imgFillMask->fillAmount(), 0.5f);
    Frames(1);
    EXPECT_EQ(bar->txtPercent->text(), "50%");
}

// The panel on the shipped content, with a store that already holds delivered junk.
class GameplayPanelTest : public gametest::GameTest {
protected:
    // Loading the content changes the process-wide collision matrix, which would otherwise carry
    // over into later suites.
    void TearDown() override {
        engine::Layers::Reset();
        GameTest::TearDown();
    }
    // Both ends are included, and a last id below the first, as in (0, -1), stores nothing. The
    // keys go in before the content loads so that the scene starts with those pieces delivered.
    // Ids 1001 to 1036 complete the first day; 1001 to 1010 do not.
    void StartWithDelivered(int firstId, int lastId) {
        for (int id = firstId; id <= lastId; ++id) engine::Prefs::SetInt(std::to_string(id), 1);
        content::Load({FERROUS_CONTENT_DIR, ""});
        content::BuildMainScene();
        Frames(60);
        ui = game::UIManager::Instance.Get();
        ASSERT_TRUE(ui);
        panel = ui->gameplayPanel.Get();
        ASSERT_TRUE(panel && panel->_nextDayRect && panel->_progressBarUI && panel->_progressionUI);
    }
    // 0 means the button is in its place; its own width means it is hidden just past the right
    // edge.
    float ButtonX() { return panel->_nextDayRect->anchoredPosition().x; }

    game::UIManager* ui = nullptr;
    game::GameplayPanel* panel = nullptr;
};

TEST_F(GameplayPanelTest, AnAlreadyCompleteDayBringsTheButtonInWhenTheBarShows) {
    StartWithDelivered(1001, 1036);
    EXPECT_FALSE(world.FindObjectOfType<game::FPS>()) << "the readout only with --fps";
    ui->ShowGameplayPanel();
    Frames(1);
    EXPECT_EQ(ButtonX(), panel->_nextDayRect->width()) << "hidden off the right edge";
    EXPECT_EQ(panel->_lastIndex, 0);
    ASSERT_EQ(panel->_progressionUI->items.size(), 3u);
    // The strip needs more than 3.5 s, so at 3.6 s the bar must still wait. Half a second later
    // the strip has gone, and both the bar and the button are in.
    Seconds(3.6f);
    EXPECT_EQ(panel->_progressBarUI->cgBar->alpha(), 0.f) << "the bar waits for the strip";
    Seconds(0.5f);
    EXPECT_EQ(ButtonX(), 0.f);
    EXPECT_EQ(panel->_progressBarUI->cgBar->alpha(), 1.f);
}

TEST_F(GameplayPanelTest, ADoubleTapOnTheNextDayButtonMovesOnOneDay) {
    StartWithDelivered(1001, 1036);
    ui->ShowGameplayPanel();
    Seconds(4.2f);
    ASSERT_EQ(ButtonX(), 0.f);
    // Taken once, so the second tap lands on the same spot even if the button has begun to move.
    engine::Vec2 at = panel->_nextDayRect->screenRect().center();
    // Each call feeds one input state and runs one frame, so a tap is two frames down and one up.
    auto touch = [&](bool down) {
        engine::RawInput raw;
        raw.touchDown = down;
        raw.touchPosition = at;
        engine::Input::Feed(raw);
        world.Frame(engine::World::kHeadlessFrameTime);
    };
    for (int tap = 0; tap < 2; ++tap) {
        touch(true);
        touch(true);
        touch(false);
    }
    Seconds(0.5f);
    EXPECT_EQ(log.Count("UASYA"), 1);
    // The live day changes soon after the tap, while the saved day follows only after the
    // look-around, so the live one is read here.
    EXPECT_EQ(game::LevelController::Instance->currentDay(), 1);
}

// Enter and Space tap the next-day button only while it is on the screen.
TEST_F(GameplayPanelTest, EnterOrSpaceTapTheNextDayButtonOnlyWhenItIsOffered) {
    StartWithDelivered(1001, 1036);
    auto press = [&](engine::Key key) {
        engine::RawInput raw;
        raw.keys[int(key)] = true;
        engine::Input::Feed(raw);
        world.Frame(engine::World::kHeadlessFrameTime);
        Frames(1);
    };
    // The same action is tried at three moments: on the start panel, with the button still off the
    // edge, and with the button in place. Only the last may count.
    press(engine::Key::Enter);
    Seconds(0.5f);
    EXPECT_EQ(log.Count("UASYA"), 0) << "the start panel offers no button";
    ui->ShowGameplayPanel();
    Frames(1);
    press(engine::Key::Space);
    EXPECT_EQ(log.Count("UASYA"), 0) << "the button is still off the edge";
    Seconds(4.2f);
    ASSERT_EQ(ButtonX(), 0.f);
    press(engine::Key::Enter);
    Seconds(0.5f);
    EXPECT_EQ(log.Count("UASYA"), 1);
    EXPECT_EQ(game::LevelController::Instance->currentDay(), 1);
}

TEST_F(GameplayPanelTest, AfterALocationChangeTheBarShowsTheNewNextLocation) {
    // The last day of the first location, so the key press below changes the location and not just
    // the day.
    engine::Prefs::SetInt("_currentDay", 2);
    StartWithDelivered(0, -1);
    auto& locations = game::LevelController::Instance->allLocations;
    ui->ShowGameplayPanel();
    Frames(2);
    EXPECT_EQ(panel->_progressBarUI->imgIcon->sprite(), locations[1].LocationIcon());
    PressL();
    // The new location loads about 2.1 s after the key press, so 4 s leaves room to spare.
    Seconds(4.f);
    ASSERT_EQ(game::LevelController::Instance->currentLocationIndex(), 1);
    ui->ShowGameplayPanel();
    Seconds(0.1f);
    // From location 1 the next is 2. The bar and the strip each hold an icon of their own, so both
    // must be refreshed.
    EXPECT_EQ(panel->_progressBarUI->imgIcon->sprite(), locations[2].LocationIcon());
    EXPECT_EQ(panel->_progressionUI->imgNextStage->sprite(), locations[2].LocationIcon());
}

TEST_F(GameplayPanelTest, ShowingTheSameDayAgainSkipsTheStrip) {
    StartWithDelivered(1001, 1010);
    ui->ShowGameplayPanel();
    // Long enough for the strip to end and the bar to come in. Since the day is not complete, the
    // button must stay off the edge.
    Seconds(4.2f);
    EXPECT_FALSE(game::LevelProgress::IsComplete());
    EXPECT_EQ(ButtonX(), panel->_nextDayRect->width());
    ui->ShowStartPanel();
    Seconds(0.5f);
    ui->ShowGameplayPanel();
    // Had the strip run again, the bar would still be waiting for it after 0.4 s.
    Seconds(0.4f);
    EXPECT_EQ(panel->_progressBarUI->cgBar->alpha(), 1.f);
    EXPECT_EQ(panel->_progressionUI->cg->alpha(), 0.f);
}

TEST_F(GameplayPanelTest, ComingBackWhileTheStripStillShowsLeavesTheBarToTheStripsEnd) {
    StartWithDelivered(1001, 1010);
    ui->ShowGameplayPanel();
    Seconds(1.f);
    ui->ShowUpgradePanel();
    Seconds(0.5f);
    ui->ShowGameplayPanel();
    // Only 1 + 0.5 + 0.5 = 2 s have passed since the strip began, so it is still showing. The day
    // is the same as before, but the bar may not come in at once as it does when the strip has
    // already ended.
    Seconds(0.5f);
    ASSERT_GT(panel->_progressionUI->cg->alpha(), 0.f);
    EXPECT_EQ(panel->_progressBarUI->cgBar->alpha(), 0.f) << "the bar would lie over the strip";
    // Now 4.5 s after the first showing: the strip has run out and handed over to the bar.
    Seconds(2.5f);
    EXPECT_EQ(panel->_progressionUI->cg->alpha(), 0.f);
    EXPECT_EQ(panel->_progressBarUI->cgBar->alpha(), 1.f);
}

TEST_F(GameplayPanelTest, TheMainSceneCarriesTheSoundsIndicatorsAndTheReadoutWhenAsked) {
    // The true asks for the frame-rate readout, which the default load in StartWithDelivered
    // leaves out.
    content::Load({FERROUS_CONTENT_DIR, "", true, false});
    content::BuildMainScene();
    Frames(2);
    EXPECT_TRUE(world.FindObjectOfType<game::FPS>());
    ASSERT_TRUE(game::Sounds::Instance);
    // Walks the whole enum, so a sound added without a clip fails here with its number.
    for (int s = 0; s < game::kSoundCount; ++s) EXPECT_TRUE(game::Sounds::Clip(game::Sound(s))) << s;
    auto* ui = game::UIManager::Instance.Get();
    ASSERT_TRUE(ui && ui->fullIndicatorUI && ui->overloadIndicatorUI);
    // Later siblings are drawn over earlier ones, so the fade must come after the indicators.
    EXPECT_LT(ui->fullIndicatorUI->transform().GetSiblingIndex(), ui->_fade->transform().GetSiblingIndex())
        << "the fade covers the indicators";
}

TEST_F(GameplayPanelTest, TheShredderIsHeardWhenItStartsABatch) {
    StartWithDelivered(0, -1);
    // The children of Sounds stand in the order of the Sound enum, so the enum value serves as the
    // child index.
    auto* shredder = game::Sounds::Instance->transform().GetChild(int(game::Sound::Shredder));
    auto* source = shredder->gameObject().GetComponent<engine::AudioSource>();
    ASSERT_FALSE(source->isPlaying());
    engine::RawInput raw;
    raw.keys[int(engine::Key::S)] = true;
    engine::Input::Feed(raw);
    world.Frame(engine::World::kHeadlessFrameTime);
    bool heard = false;
    // Looks after each frame and stops at the first sound, because a short clip could start and
    // end within one long wait. The limit of 600 frames ends the test if nothing is heard.
    for (int i = 0; i < 600 && !heard; ++i) {
        Frames(1);
        heard = source->isPlaying();
    }
    EXPECT_TRUE(heard);
}

}  // namespace
