#pragma once
// Escape or a controller's Start pauses the game (the same pause as a window in the background) and
// shows the settings: Resume, Sound, Volume, Graphics, Fullscreen and Quit. Rows are clicked, or
// chosen with the arrows, WASD or the d-pad and worked with Enter, Space or the lower face button;
// left and right change a value. Escape, Start or the right face button resume.
#include <array>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/GameSettings.h"

namespace game {

class PausePanel : public engine::Component {
public:
    enum Row { Resume, Sound, Volume, Graphics, Fullscreen, Quit, kRowCount };

    static inline engine::Handle<PausePanel> Instance;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPausedFrame() override;
    void OnDestroy() override;

    void Open();
    void Close();
    bool IsOpen() const;
    void Select(int row);
    int selected() const { return _selected; }
    // What Enter or a click does to a row: resume, switch, step on, quit.
    void Activate(int row);
    // Left (-1) or right (+1) on a row: volume down or up, the graphics choice back or on, a switch.
    void Adjust(int row, int step);
    const GameSettings& settings() const { return _settings; }
    // The caption of the graphics choice shown now.
    std::string GraphicsCaption() const;

    // Set by the scene builder.
    struct RowParts {
        engine::Handle<engine::Image> back;
        engine::Handle<engine::Text> value;
    };
    engine::Handle<engine::GameObject> box;  // active while the panel is open
    std::array<RowParts, kRowCount> rows;
    std::vector<std::string> graphicsNames;  // one per profile, lowest first
    std::string automaticCaption = "Automatic";
    std::string onCaption = "On";
    std::string offCaption = "Off";
    engine::Color rowColor = engine::Color::Clear();
    engine::Color selectedColor = engine::Color::White();
    engine::Color valueColor = engine::Color::White();
    engine::Color selectedValueColor = engine::Color::White();

private:
    void Changed();
    void Refresh();
    int GraphicsCount() const;

    GameSettings _settings;
    int _selected = Resume;
};

}  // namespace game
