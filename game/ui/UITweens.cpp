/*
 * Adapts StartTween to single properties: each helper reads the start value when called, then
 * writes from + (to - from) * t at every step. A delayed tween therefore starts from the value at
 * the call, not the one at the end of its delay. The object passed in must not be null, but it may
 * be destroyed during the tween, because the steps go through a handle.
 */
#include "game/ui/UITweens.h"

#include <memory>

#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace game {

TweenId TweenAnchorX(engine::UIRect* rect, float to, float duration, TweenOptions options) {
    engine::Handle<engine::UIRect> h(rect);
    float from = rect->anchoredPosition().x;
    return StartTween(
        rect, duration,
        [h, from, to](float t) {
            if (!h) return;
            // The current y is read back at each step, so a separate tween can move y on the same
            // rectangle meanwhile.
            engine::Vec2 p = h->anchoredPosition();
            h->SetAnchoredPosition({from + (to - from) * t, p.y});
        },
        std::move(options));
}

TweenId TweenAnchorY(engine::UIRect* rect, float to, float duration, TweenOptions options) {
    engine::Handle<engine::UIRect> h(rect);
    float from = rect->anchoredPosition().y;
    return StartTween(
        rect, duration,
        [h, from, to](float t) {
            if (!h) return;
            engine::Vec2 p = h->anchoredPosition();
            h->SetAnchoredPosition({p.x, from + (to - from) * t});
        },
        std::move(options));
}

TweenId TweenGraphicAlpha(engine::Graphic* graphic, float to, float duration, TweenOptions options) {
    engine::Handle<engine::Graphic> h(graphic);
    float from = graphic->alpha();
    return StartTween(
        graphic, duration,
        [h, from, to](float t) {
            if (h) h->SetAlpha(from + (to - from) * t);
        },
        std::move(options));
}

TweenId TweenLocalScale(engine::Transform* tr, engine::Vec3 to, float duration, TweenOptions options) {
    engine::Handle<engine::Transform> h(tr);
    engine::Vec3 from = tr->localScale();
    return StartTween(
        tr, duration,
        [h, from, to](float t) {
            if (h) h->SetLocalScale(from + (to - from) * t);
        },
        std::move(options));
}

// Changes nothing on the target, which only serves as the tween's key; the numbers go to onValue,
// which has to guard its own captures. From 0 to 1 over 6 s with a linear ease, it receives 0.5 at
// 3 s.
TweenId TweenNumber(const engine::Object* target, float from, float to, float duration,
                    std::function<void(float)> onValue, TweenOptions options) {
    return StartTween(
        target, duration,
        [from, to, onValue = std::move(onValue)](float t) {
            if (onValue) onValue(from + (to - from) * t);
        },
        std::move(options));
}

}  // namespace game
