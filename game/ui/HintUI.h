#pragma once
// The first run's hint strip on the gameplay panel: the text of the hint due now, faded in when a
// hint comes and out when it leaves.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace game {

class HintUI : public engine::Component {
public:
    static constexpr float kFade = 0.3f;
    static constexpr float kRise = 24.f;  // canvas units a hint rises into place

    // The hint by its index into `texts`, or none.
    void Show(std::optional<int> hint);
    std::optional<int> Shown() const { return _shown; }

    // Set by the HUD's builder.
    std::vector<std::string> texts;
    engine::Handle<engine::CanvasGroup> group;
    engine::Handle<engine::Text> label;

private:
    std::optional<int> _shown;
    float _homeY = 0.f;
    bool _homeKnown = false;
};

}  // namespace game
