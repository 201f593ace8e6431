#include "game/ui/IndicatorUI.h"

#include "engine/core/game_object.h"
#include "game/ui/UITweens.h"

namespace game {

namespace {
void FadeGroupTo(const engine::Handle<engine::CanvasGroup>& group, float to, float duration) {
    if (!group) return;
    engine::Handle<engine::CanvasGroup> h = group;
    TweenNumber(group.Get(), group->alpha(), to, duration, [h](float v) {
        if (h) h->SetAlpha(v);
    });
}

void Pulse(engine::Handle<engine::Transform> t) {
    if (!t) return;
    TweenLocalScale(t.Get(), engine::Vec3{1.1f}, 0.5f, {.onComplete = [t] {
                        if (!t) return;
                        TweenLocalScale(t.Get(), engine::Vec3{1.f}, 0.5f, {.onComplete = [t] { Pulse(t); }});
                    }});
}
}  // namespace

void IndicatorUI::Show(std::function<void()>) {
    gameObject().SetActive(true);
    if (!rectTransform) return;
    KillTweens(rectTransform.Get());
    KillTweens(&rectTransform->transform());
    FadeGroupTo(canvasGroup, 1.f, 0.3f);
    TweenAnchorY(rectTransform.Get(), highY, 0.3f);
}

void IndicatorUI::Hide() {
    if (!rectTransform) return;
    KillTweens(rectTransform.Get());
    KillTweens(&rectTransform->transform());
    FadeGroupTo(canvasGroup, 0.f, 0.2f);
    engine::Handle<IndicatorUI> self(this);
    TweenLocalScale(&rectTransform->transform(), engine::Vec3{0.2f}, 0.2f, {.onComplete = [self] {
        if (self) self->Reset();
    }});
}

void IndicatorUI::Reset() {
    if (canvasGroup) canvasGroup->SetAlpha(0.f);
    if (!rectTransform) return;
    rectTransform->transform().SetLocalScale(engine::Vec3{0.2f});
    rectTransform->SetAnchoredPosition({rectTransform->anchoredPosition().x, lowY});
}

void FullIndicatorUI::Show(std::function<void()> callback) {
    IndicatorUI::Show(std::move(callback));
    if (!rectTransform) return;
    engine::Handle<engine::Transform> t(&rectTransform->transform());
    TweenLocalScale(t.Get(), engine::Vec3{1.f}, 0.3f, {.onComplete = [t] { Pulse(t); }});
}

}  // namespace game
