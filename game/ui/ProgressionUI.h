#pragma once
// The strip of day markers shown for a few seconds when a day begins: finished days ticked, the
// current one pulsing, the days to come small, and the next location's icon after them.
#include <functional>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace game {

class ProgressionUI : public engine::Component {
public:
    void Init(int itemCount, int indexCurrent, engine::Sprite iconNextStage);
    // Shows the strip, hides it again 3 s later, then runs `callback`.
    void Show(std::function<void()> callback);

    engine::Color colorDefault;
    engine::Color colorComplete;
    engine::Color colorCurrent;
    engine::Handle<engine::CanvasGroup> cg;
    engine::Handle<engine::Transform> content;
    engine::Handle<engine::Image> imgNextStage;
    engine::Handle<engine::Text> txtDays;
    // One marker: its first child is the marker rectangle with its image; that rectangle's first child
    // is the current day's highlight, its child "checker" the tick of a finished day.
    engine::Handle<engine::GameObject> itemTemplate;
    std::vector<engine::Handle<engine::Transform>> items;
};

}  // namespace game
