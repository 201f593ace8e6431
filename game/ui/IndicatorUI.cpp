/*
 * Moves, fades and scales an indicator between a low, small, transparent rest and its raised
 * place. Show and Hide both stop the running tweens first, and Hide ends in Reset, which puts back
 * the resting state the next Show rises from.
 */
#include "game/ui/IndicatorUI.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/common/BindToOwner.h"

namespace game {

namespace {
// The rectangle's moves and its transform's scales (the pulse), and the fade as well: a show and a
// hide that overlap must not fight over the alpha.
void StopTweens(const engine::Handle<engine::UIRect>& rect,
                const engine::Handle<engine::CanvasGroup>& group) {
    if (rect) {
        engine::tween::StopAll(rect.Get());
        engine::tween::StopAll(&rect->transform());
    }
    if (group) engine::tween::StopAll(group.Get());
}
}  // namespace

void IndicatorUI::Show(std::function<void()>) {
    gameObject().SetActive(true);
    StopTweens(rectTransform, canvasGroup);
    if (canvasGroup) engine::tween::FadeTo(*canvasGroup, 1.f, 0.3f);
    if (rectTransform) engine::tween::AnchorMoveYTo(*rectTransform, highY, 0.3f);
}

void IndicatorUI::Hide() {
    StopTweens(rectTransform, canvasGroup);
    if (canvasGroup) engine::tween::FadeTo(*canvasGroup, 0.f, 0.2f);
    if (!rectTransform) return;
    // The scale tween takes the same 0.2 seconds as the fade, so Reset moves the rectangle down
    // once the fade has had its time.
    engine::tween::ScaleTo(rectTransform->transform(), 0.2f, 0.2f)
        .OnDone(BindToOwner(this, &IndicatorUI::Reset));
}

// Sets the state outright, without tweens; x is kept and just y goes back to lowY.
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
    // The pulse waits until full size is reached, then swings between 1 and 1.1 without end. It
    // runs on the transform, so StopTweens ends it at the next Show or Hide. The handle is checked
    // because the transform may be gone by then.
    engine::tween::ScaleTo(*t, 1.f, 0.3f).OnDone([t] {
        if (t) engine::tween::ScaleTo(*t, 1.1f, 0.5f).Looping(-1, engine::LoopMode::BackAndForth);
    });
}

}  // namespace game
