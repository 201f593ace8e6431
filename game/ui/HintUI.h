#pragma once
// The first run's hint strip on the gameplay panel: the text of the hint due now, faded in when a
// hint comes and out when it leaves.
#include <array>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/progression/FirstRunHints.h"

namespace game {

class HintUI : public engine::Component {
public:
    static constexpr float kFade = 0.3f;
    static constexpr float kRise = 24.f;  // canvas units a hint rises into place

    std::optional<Hint> Shown() const { return _shown; }

    void OnFirstFrame() override;
    void OnFrame() override;

    // Set by the HUD's builder.
    std::array<std::string, kHintCount> texts;
    engine::Handle<engine::CanvasGroup> group;
    engine::Handle<engine::Text> label;

private:
    void Show(std::optional<Hint> hint);

    std::optional<Hint> _shown;
    float _homeY = 0.f;
};

}  // namespace game
