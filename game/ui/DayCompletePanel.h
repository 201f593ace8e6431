#pragma once
// Shown when a day is won: the overall number of the day just completed.
#include "engine/ui/text.h"
#include "game/ui/UIPanel.h"

namespace game {

class DayCompletePanel : public UIPanel {
public:
    void Show(bool force) override;

    engine::Handle<engine::Text> dayText;
};

}  // namespace game
