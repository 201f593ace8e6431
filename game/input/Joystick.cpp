/*
 * Runs a floating stick from the pointer calls: a touch places it and fades it in, holds move the
 * knob relative to that touch, and lifting fades it out and then deactivates the object. Both
 * fades drive the same canvas group, so each kills the running tween first.
 */
#include "game/input/Joystick.h"

#include "engine/core/game_object.h"
#include "game/common/UITweens.h"

namespace game {

namespace {
constexpr float kKnobRadius = 40.f;

void FadeGroup(engine::CanvasGroup* group, float to, float duration, std::function<void()> onComplete) {
    // The tween can outlast the group, so its setter goes through a handle.
    engine::Handle<engine::CanvasGroup> h(group);
    float from = group->alpha();
    TweenOptions options;
    options.onComplete = std::move(onComplete);
    TweenNumber(
        group, from, to, duration,
        [h](float v) {
            if (h) h->SetAlpha(v);
        },
        std::move(options));
}
}  // namespace

void Joystick::OnMouseButtonDown(engine::Vec3 p) {
    if (firstTouch) {
        onFirstTouch.Invoke();
        firstTouch = false;
    }
    gameObject().SetActive(true);
    if (canvasGroup) {
        KillTweens(canvasGroup.Get());
        FadeGroup(canvasGroup.Get(), 1.f, 0.2f, nullptr);
    }
    _startPos = {p.x, p.y};
    // Touches are in pixels, anchored positions in canvas units: at scale 2, pixel 300 becomes
    // 150.
    float s = mainCanvas ? mainCanvas->scaleFactor() : 1.f;
    if (joystickRectTransform) joystickRectTransform->SetAnchoredPosition({p.x / s, p.y / s});
}

void Joystick::OnMouseButtonHold(engine::Vec3 p) {
    _deltaPos = engine::Vec2{p.x, p.y} - _startPos;
    float len = glm::length(_deltaPos);
    // A drag of (60, 80) is 100 long and shrinks by 0.4 to (24, 32).
    if (len > kKnobRadius) _deltaPos *= kKnobRadius / len;
    if (pointRectTransform) pointRectTransform->SetAnchoredPosition(_deltaPos);
}

void Joystick::OnMouseButtonUp() {
    if (!gameObject().activeInHierarchy() || !canvasGroup) return;
    KillTweens(canvasGroup.Get());
    engine::Handle<engine::GameObject> self(&gameObject());
    FadeGroup(canvasGroup.Get(), 0.f, 0.2f, [self] {
        if (self) self->SetActive(false);
    });
}

}  // namespace game
