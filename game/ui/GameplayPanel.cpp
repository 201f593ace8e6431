#include "game/ui/GameplayPanel.h"

#include "engine/core/log.h"
#include "game/common/Utility.h"
#include "game/progression/GameManager.h"
#include "game/progression/LevelProgress.h"
#include "game/ui/UITweens.h"

namespace game {

void GameplayPanel::Init() {
    UIPanel::Init();
    engine::Log::Info("INIT");
    engine::Handle<GameplayPanel> self(this);
    if (_completeSubscription) LevelProgress::onProgressComplete.RemoveListener(_completeSubscription);
    _completeSubscription = LevelProgress::onProgressComplete.AddListener([self] {
        if (self) self->ShowButton();
    });
    if (_nextDayTrigger)
        Utility::SetListener(
            _nextDayTrigger.Get(),
            [self] {
                if (self) self->OnNextButton();
            },
            engine::PointerEventType::Down);
}

void GameplayPanel::OnDestroy() {
    if (_completeSubscription) LevelProgress::onProgressComplete.RemoveListener(_completeSubscription);
    _completeSubscription = 0;
}

void GameplayPanel::Show(bool force) {
    HideNextButton(true);
    UIPanel::Show(force);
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
    engine::Log::Info("UASYA");
    if (GameManager::Instance) GameManager::Instance->OnNextButton();
}

}  // namespace game
