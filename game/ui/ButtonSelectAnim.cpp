/*
 * Moves a rect's corner offsets to zero on press and back to their resting values on release.
 * OnCreate records those values, and either BindTo overload connects an input source to Press and
 * Realese, which share TweenCorners.
 */
#include "game/ui/ButtonSelectAnim.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "game/common/BindToOwner.h"

namespace game {

void ButtonSelectAnim::OnCreate() {
    if (!rectTransform) rectTransform = gameObject().GetComponent<engine::UIRect>();
    if (!rectTransform) return;
    // Taken once, so a later change to the layout does not alter where a release ends.
    min = rectTransform->offsetMin();
    max = rectTransform->offsetMax();
}

void ButtonSelectAnim::Press() {
    TweenCorners(min, engine::Vec2{0.f}, max, engine::Vec2{0.f});
}

void ButtonSelectAnim::Realese() {
    TweenCorners(engine::Vec2{0.f}, min, engine::Vec2{0.f}, max);
}

void ButtonSelectAnim::TweenCorners(engine::Vec2 fromMin, engine::Vec2 toMin, engine::Vec2 fromMax,
                                    engine::Vec2 toMax) {
    if (!rectTransform) return;
    // The callbacks hold this handle instead of the component, and test it on every step in case
    // the rect is gone.
    engine::Handle<engine::UIRect> rect = rectTransform;
    // Two tweens, as two corners: a release does not stop a press still running.
    engine::tween::Value(0.f, 1.f, 0.2f, [rect, fromMin, toMin](float k) {
        // On a press from an offset of (10, 10), k = 0.5 gives (5, 5) and k = 1 gives (0, 0).
        if (rect) rect->SetOffsetMin(fromMin + (toMin - fromMin) * k);
    }).BindTo(rect.Get());
    engine::tween::Value(0.f, 1.f, 0.2f, [rect, fromMax, toMax](float k) {
        if (rect) rect->SetOffsetMax(fromMax + (toMax - fromMax) * k);
    }).BindTo(rect.Get());
}

void ButtonSelectAnim::BindTo(engine::Button& button) {
    button.onPressed.AddListener(BindToOwner(this, &ButtonSelectAnim::Press));
    button.onReleased.AddListener(BindToOwner(this, &ButtonSelectAnim::Realese));
}

// The pointer data is not needed, so the small wrappers drop it.
void ButtonSelectAnim::BindTo(engine::EventTrigger& trigger) {
    trigger.AddEntry(
        engine::PointerEventType::Down,
        BindToOwner(this, [](ButtonSelectAnim* self, const engine::PointerEvent&) { self->Press(); }));
    trigger.AddEntry(
        engine::PointerEventType::Up,
        BindToOwner(this, [](ButtonSelectAnim* self, const engine::PointerEvent&) { self->Realese(); }));
}

}  // namespace game
