#include "game/ui/GameplayPanel.h"

#include <tuple>

#include "engine/core/log.h"
#include "game/common/BindToOwner.h"
#include "game/common/LevelProgress.h"
#include "game/common/Sounds.h"
#include "game/common/UITweens.h"
#include "game/common/Utility.h"
#include "game/progression/LevelController.h"
#include "game/ui/ProgressBarUI.h"
#include "game/ui/ProgressionUI.h"

namespace game {

void GameplayPanel::Init() {
    UIPanel::Init();
    engine::Log::Info("INIT");
    if (_completeSubscription) LevelProgress::onProgressComplete.RemoveListener(_completeSubscription);
    _completeSubscription =
        LevelProgress::onProgressComplete.AddListener(BindToOwner(this, &GameplayPanel::ShowButton));
    if (_nextDayTrigger)
        Utility::SetListener(_nextDayTrigger.Get(), BindToOwner(this, &GameplayPanel::OnNextButton),
                             engine::PointerEventType::Down);
}

void GameplayPanel::OnDestroy() {
    if (_completeSubscription) LevelProgress::onProgressComplete.RemoveListener(_completeSubscription);
    _completeSubscription = 0;
}

void GameplayPanel::Show(bool force) {
    HideNextButton(true);
    if (_progressBarUI) _progressBarUI->Hide(0.01f);
    UIPanel::Show(force);

    int days = 0, currentDay = 0;
    engine::Sprite icon;
    if (LevelController::Instance)
        std::tie(days, currentDay, icon) = LevelController::Instance->GetProgressionSettings();
    engine::Handle<ProgressBarUI> bar = _progressBarUI;
    if (_lastIndex == currentDay) {
        // Back before the day's strip has gone (off the upgrade pad at once): the strip's own end
        // brings the bar, which must not show over it.
        const bool stripShowing = _progressionUI && _progressionUI->cg && _progressionUI->cg->alpha() > 0.f;
        if (bar && !stripShowing) bar->Show(0.3f);
    } else {
        _lastIndex = currentDay;
        if (_progressionUI) {
            _progressionUI->Init(days, currentDay, icon);
            _progressionUI->Show([bar] {
                if (bar) bar->Show(0.3f);
            });
        } else if (bar) {
            bar->Show(0.3f);
        }
    }
    // The bar's reading of the progress may just have completed the day and slid the button in.
    if (LevelProgress::IsComplete()) ShowButton();
}

void GameplayPanel::ShowButton() {
    if (_nextDayRect) TweenAnchorX(_nextDayRect.Get(), 0.f, 0.3f);
}

void GameplayPanel::HideNextButton(bool force) {
    if (!_nextDayRect) return;
    float x = _nextDayRect->width();
    if (force)
        _nextDayRect->SetAnchoredPosition({x, _nextDayRect->anchoredPosition().y});
    else
        TweenAnchorX(_nextDayRect.Get(), x, 0.3f);
}

void GameplayPanel::OnNextButton() {
    // The day's account is cleared by the first press: a second tap while the panel fades out must
    // not skip another day.
    if (!LevelProgress::IsComplete()) return;
    engine::Log::Info("UASYA");
    Sounds::Play(Sound::NextDay);
    onNextDay.Invoke();
}

}  // namespace game
