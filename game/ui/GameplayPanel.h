#pragma once
// The screen shown while the player drives: the day's progress bar, the day strip shown when a day
// begins, and the next-day button that slides in from the right once the day is complete.
#include "engine/ui/event_trigger.h"
#include "engine/ui/ui_rect.h"
#include "game/common/Event.h"
#include "game/ui/UIPanel.h"

namespace game {

class ProgressionUI;
class ProgressBarUI;

class GameplayPanel : public UIPanel {
public:
    void Init() override;
    void Show(bool force) override;
    void OnNextButton();
    // A press of the next-day button that counts, for the game manager.
    static inline Event<> onNextDay;
    void ShowButton();
    void HideNextButton(bool force);

    void OnDestroy() override;

    engine::Handle<ProgressionUI> _progressionUI;
    engine::Handle<ProgressBarUI> _progressBarUI;
    engine::Handle<engine::EventTrigger> _nextDayTrigger;
    engine::Handle<engine::UIRect> _nextDayRect;
    int _lastIndex = -1;

private:
    int _completeSubscription = 0;
};

}  // namespace game
