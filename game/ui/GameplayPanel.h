#pragma once
// The screen shown while the player drives, with the next-day button that slides in once the day
// is complete. The progress bar and the day strip join with the HUD.
#include "engine/ui/event_trigger.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/UIPanel.h"

namespace game {

class GameplayPanel : public UIPanel {
public:
    void Init() override;
    void Show(bool force) override;
    void OnNextButton();
    void ShowButton();
    void HideNextButton(bool force);

    void OnDestroy() override;

    engine::Handle<engine::EventTrigger> _nextDayTrigger;
    engine::Handle<engine::UIRect> _nextDayRect;
    int _lastIndex = -1;

private:
    int _completeSubscription = 0;
};

}  // namespace game
