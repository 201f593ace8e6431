/*
 * Switches a panel's object on before it fades in and off after it fades out, using the canvas
 * group both as the alpha to animate and as the key by which running fades are stopped.
 */
#include "game/ui/UIPanel.h"

#include "engine/core/game_object.h"
#include "game/common/Tweens.h"

namespace game {

namespace {
// The group must be set, as its alpha is read at once: a hide begun at 0.4 fades down from 0.4.
void FadeGroup(const engine::Handle<engine::CanvasGroup>& group, float to, float duration,
               std::function<void()> onComplete) {
    float from = group->alpha();
    TweenOptions options;
    options.onComplete = std::move(onComplete);
    StartTween(
        group.Get(), duration,
        [group, from, to](float t) {
            if (group) group->SetAlpha(from + (to - from) * t);
        },
        std::move(options));
}
}  // namespace

void UIPanel::Show(bool force) {
    if (force) {
        gameObject().SetActive(true);
        if (canvasGroup) canvasGroup->SetAlpha(1.f);
        return;
    }
    if (canvasGroup) {
        // A hide still in progress would otherwise finish later and deactivate the panel just
        // shown.
        KillTweens(canvasGroup.Get());
        canvasGroup->SetAlpha(0.f);
    }
    gameObject().SetActive(true);
    if (canvasGroup) FadeGroup(canvasGroup, 1.f, 0.3f, nullptr);
}

void UIPanel::Hide(bool force, bool setActive) {
    if (force || !canvasGroup) {
        gameObject().SetActive(setActive);
        return;
    }
    KillTweens(canvasGroup.Get());
    engine::Handle<engine::GameObject> self(&gameObject());
    FadeGroup(canvasGroup, 0.f, 0.3f, [self, setActive] {
        if (self) self->SetActive(setActive);
    });
}

void UIPanel::Init() {
    if (canvasGroup) canvasGroup->SetAlpha(0.f);
}

}  // namespace game
