/*
 * Runs the pause menu on top of the world's Menu pause, which is itself the record of whether the
 * panel is open. OnFrame opens it, and while paused OnPausedFrame turns keys into Select, Adjust,
 * Activate or Close. Changes to sound, volume and graphics go through Changed, which applies,
 * saves and redraws them; fullscreen is held by the window, not in the settings.
 */
#include "game/ui/PausePanel.h"

#include <algorithm>

#include "engine/core/input.h"
#include "engine/core/world.h"
#include "game/common/AdaptiveGraphics.h"

namespace game {

namespace {
using engine::Input;
using engine::Key;
using engine::PadButton;

bool Pressed(Key a, Key b, PadButton pad) {
    return Input::GetKeyDown(a) || Input::GetKeyDown(b) || Input::GetPadButtonDown(pad);
}
}  // namespace

void PausePanel::OnCreate() {
    Instance = this;
    _settings = GameSettings::Load();
    // Applied at creation so that the volume is right before the first frame.
    _settings.Apply();
    if (box) box->SetActive(false);
}

void PausePanel::OnFirstFrame() {
    // The adaptive graphics may be built after this panel: pin its profile now that it exists.
    _settings.Apply();
    Refresh();
}

void PausePanel::OnDestroy() {
    // Another panel may have taken the place since; its handle must stay.
    if (Instance == this) Instance.Reset();
}

void PausePanel::OnFrame() {
    if (Input::GetKeyDown(Key::Escape) || Input::GetPadButtonDown(PadButton::Start)) Open();
}

void PausePanel::OnPausedFrame() {
    // The world may be paused for a reason other than this menu, and then the keys must not work
    // the rows.
    if (!IsOpen()) return;
    // The window takes a fullscreen request between frames.
    if (rows[Fullscreen].value)
        rows[Fullscreen].value->SetText(engine::Screen::Fullscreen() ? onCaption : offCaption);
    // Returning at once keeps other keys pressed in the same frame from changing a row after the
    // panel has closed.
    if (Input::GetKeyDown(Key::Escape) || Input::GetPadButtonDown(PadButton::Start) ||
        Input::GetPadButtonDown(PadButton::East))
        return Close();
    // Adding kRowCount - 1 steps back without going negative: with 6 rows, up from Resume (0)
    // gives 5, Quit.
    if (Pressed(Key::Up, Key::W, PadButton::DpadUp)) Select((_selected + kRowCount - 1) % kRowCount);
    if (Pressed(Key::Down, Key::S, PadButton::DpadDown)) Select((_selected + 1) % kRowCount);
    if (Pressed(Key::Left, Key::A, PadButton::DpadLeft)) Adjust(_selected, -1);
    if (Pressed(Key::Right, Key::D, PadButton::DpadRight)) Adjust(_selected, +1);
    if (Pressed(Key::Enter, Key::Space, PadButton::South)) Activate(_selected);
}

void PausePanel::Open() {
    // A second call would otherwise move the selection back to Resume.
    if (IsOpen()) return;
    if (box) box->SetActive(true);
    _selected = Resume;
    Refresh();
    engine::World::Current().SetPaused(engine::World::PauseReason::Menu, true);
}

void PausePanel::Close() {
    if (box) box->SetActive(false);
    engine::World::Current().SetPaused(engine::World::PauseReason::Menu, false);
}

bool PausePanel::IsOpen() const {
    return engine::World::Current().paused(engine::World::PauseReason::Menu);
}

void PausePanel::Select(int row) {
    if (row < 0 || row >= kRowCount) return;
    _selected = row;
    Refresh();
}

void PausePanel::Activate(int row) {
    switch (row) {
        case Resume:
            return Close();
        case Quit:
            engine::World::Current().RequestQuit();
            return;
        // This differs from Adjust, which stops at 100.
        case Volume:
            // Clicked, the volume steps up and comes round to silence after full.
            _settings.volume = _settings.volume >= 100 ? 0 : _settings.volume + GameSettings::kVolumeStep;
            return Changed();
        // Enter on Sound or Fullscreen flips it, and on Graphics steps to the next choice.
        default:
            return Adjust(row, +1);
    }
}

void PausePanel::Adjust(int row, int step) {
    switch (row) {
        case Sound:
            // Left and right do the same on a switch; the step's sign is not used.
            _settings.soundOn = !_settings.soundOn;
            break;
        case Volume:
            // Held at the ends: a step right at 100 stays at 100, and a step left at 0 stays at 0.
            _settings.volume = std::clamp(_settings.volume + step * GameSettings::kVolumeStep, 0, 100);
            break;
        case Graphics: {
            // Automatic, then each fixed profile, round and round.
            int choices = GraphicsCount() + 1;
            // Shifted by one so that automatic (-1) is 0. With 3 profiles there are 4 choices:
            // left from automatic gives -1, wraps to 3 and ends as profile 2; right from profile 2
            // gives 4, wraps to 0 and ends as automatic. With no profiles it stays automatic.
            int at = _settings.graphics + 1;
            _settings.graphics = ((at + step) % choices + choices) % choices - 1;
            break;
        }
        case Fullscreen:
            engine::Screen::SetFullscreen(!engine::Screen::Fullscreen());
            // The window may not have switched yet, so this caption can be a frame behind;
            // OnPausedFrame reads it afresh.
            Refresh();
            return;
        default:
            // Resume and Quit have no value to change, so nothing is applied or saved.
            return;
    }
    Changed();
}

std::string PausePanel::GraphicsCaption() const {
    int g = _settings.graphics;
    if (g < 0 || g >= GraphicsCount()) return automaticCaption;
    if (g < int(graphicsNames.size())) return graphicsNames[size_t(g)];
    // Used when there are fewer names than profiles; index 4 without a name reads "Level 5".
    return "Level " + std::to_string(g + 1);
}

int PausePanel::GraphicsCount() const {
    auto* g = engine::World::Current().FindObjectOfType<AdaptiveGraphics>(true);
    return g ? int(g->graphicsProfiles.size()) : 0;
}

void PausePanel::Changed() {
    _settings.Apply();
    _settings.Save();
    Refresh();
}

// Redraws each row from the settings and the selection, so callers change the state first. Rows
// without a back or value part are passed over.
void PausePanel::Refresh() {
    for (int r = 0; r < kRowCount; ++r) {
        const bool on = r == _selected;
        if (rows[size_t(r)].back) rows[size_t(r)].back->SetColor(on ? selectedColor : rowColor);
        if (rows[size_t(r)].value) rows[size_t(r)].value->SetColor(on ? selectedValueColor : valueColor);
    }
    auto show = [&](Row r, const std::string& text) {
        if (rows[size_t(r)].value) rows[size_t(r)].value->SetText(text);
    };
    show(Sound, _settings.soundOn ? onCaption : offCaption);
    show(Volume, std::to_string(_settings.volume) + " %");
    show(Graphics, GraphicsCaption());
    show(Fullscreen, engine::Screen::Fullscreen() ? onCaption : offCaption);
}

}  // namespace game
