#pragma once
// Crane indicators that pop up from below the crane's place on the screen.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_rect.h"

namespace game {

class IndicatorUI : public engine::Component {
public:
    virtual void Show(std::function<void()> callback);
    virtual void Reset();
    void Hide();

    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::UIRect> rectTransform;
    float lowY = 0.f;
    float highY = 0.f;
};

// The crane carries as much as it can: pops up, then pulses.
class FullIndicatorUI : public IndicatorUI {
public:
    void Show(std::function<void()> callback) override;
};

}  // namespace game
