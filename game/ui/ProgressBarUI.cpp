/*
 * Shows the day's progress as a filled bar, a percentage and a checkpoint mark. The first frame
 * sets the bar up empty and subscribes to progress updates; from then on both Show and the updates
 * go through UpdateFill, which tweens the fill and the counter side by side. Stopping the old
 * tweens before starting new ones lets updates come faster than a tween lasts.
 */
#include "game/ui/ProgressBarUI.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "engine/ui/ui_tweens.h"
#include "game/common/BindToOwner.h"
#include "game/common/LevelProgress.h"
#include "game/progression/LevelController.h"

namespace game {

void ProgressBarUI::OnFirstFrame() {
    engine::Sprite icon;
    // Without a level controller the icon stays an empty sprite.
    if (LevelController::Instance) icon = std::get<2>(LevelController::Instance->GetProgressionSettings());
    Init(0.f, LevelProgress::CheckPointPercent(), icon);
    _updateSubscription =
        LevelProgress::onProgressUpdate.AddListener(BindToOwner(this, &ProgressBarUI::OnProgressUpdate));
}

void ProgressBarUI::OnDestroy() {
    // Clearing the id afterwards makes a second call harmless.
    if (_updateSubscription) LevelProgress::onProgressUpdate.RemoveListener(_updateSubscription);
    _updateSubscription = 0;
}

void ProgressBarUI::Init(float fillPercent, float checkpointPercent, engine::Sprite icon) {
    fillPercent = std::clamp(fillPercent, 0.f, 1.f);
    checkpointPercent = std::clamp(checkpointPercent, 0.f, 1.f);
    if (imgIcon) imgIcon->SetSprite(std::move(icon));
    if (imgFillMask) imgFillMask->SetFillAmount(fillPercent);
    // The mark is placed by the bar's width: a checkpoint of 0.5 on a bar 600 wide puts it at x
    // 300. Its height is kept.
    if (rectCheckPoint && rectBar)
        rectCheckPoint->SetAnchoredPosition(
            {checkpointPercent * rectBar->width(), rectCheckPoint->anchoredPosition().y});
}

void ProgressBarUI::Show(float duration) {
    if (dayText) dayText->SetText(std::to_string(LevelController::CurrentLevel()));
    // The next location changes with every location; the first frame alone would keep the first one.
    if (imgIcon && LevelController::Instance)
        imgIcon->SetSprite(std::get<2>(LevelController::Instance->GetProgressionSettings()));
    if (cgBar) engine::tween::FadeTo(*cgBar, 1.f, duration).WithEase(engine::Ease::OutCubic);
    // Progress is read at each show, so the bar catches up from whatever fill it had.
    UpdateFill(LevelProgress::Progress(), std::nullopt, 0.1f, engine::Ease::Linear);
}

// Just the alpha changes; the bar stays subscribed and goes on following progress while hidden.
void ProgressBarUI::Hide(float duration) {
    if (cgBar) engine::tween::FadeTo(*cgBar, 0.f, duration).WithEase(engine::Ease::OutCubic);
}

void ProgressBarUI::OnProgressUpdate(float fillPercent) {
    UpdateFill(fillPercent, std::nullopt, 0.1f, engine::Ease::Linear);
}

// Without `oldPercent` the fill goes on from where it stands and the counter from its last value;
// with it, both start there.
void ProgressBarUI::UpdateFill(float fillPercent, std::optional<float> oldPercent, float duration,
                               engine::Ease ease) {
    fillPercent = std::clamp(fillPercent, 0.f, 1.f);
    if (oldPercent) oldPercent = std::clamp(*oldPercent, 0.f, 1.f);
    if (imgFillMask) {
        if (oldPercent) imgFillMask->SetFillAmount(*oldPercent);
        engine::tween::StopAll(imgFillMask.Get());
        engine::tween::FillTo(*imgFillMask, fillPercent, duration).WithEase(ease);
    }
    if (!txtPercent) return;
    // Must come before the new tween, which is bound to the same text and would be stopped with
    // the old one.
    engine::tween::StopAll(txtPercent.Get());
    engine::tween::Value(oldPercent.value_or(_counterValue), fillPercent, duration,
                         BindToOwner(this, &ProgressBarUI::SetCounter))
        .WithEase(ease)
        .BindTo(txtPercent.Get());
}

void ProgressBarUI::SetCounter(float value) {
    // Kept at each step, so a count cut short by the next update carries on from the number last
    // shown.
    _counterValue = value;
    // The percentage is cut, not rounded: 0.999 reads 99%, so 100% does not appear early.
    if (txtPercent) txtPercent->SetText(std::to_string(int(value * 100.f)) + "%");
    if (!audioSource) return;
    audioSource->clip = clip_Counting;
    // This runs at each step of the count; starting the clip again each time would cut it off at
    // its beginning.
    if (!audioSource->isPlaying()) audioSource->Play();
}

}  // namespace game
