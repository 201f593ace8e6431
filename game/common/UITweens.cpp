/*
 * Starts the engine's ready-made tween for one property, or a plain number tween, and hands it to
 * WithOptions for ease, delay, clock and completion. The property tweens dereference their target
 * at once, so it must not be null; only TweenNumber accepts a missing target.
 */
#include "game/common/UITweens.h"

#include <utility>

#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_tweens.h"

namespace game {

TweenId TweenAnchorX(engine::UIRect* rect, float to, float duration, TweenOptions options) {
    return WithOptions(engine::tween::AnchorMoveXTo(*rect, to, duration), std::move(options));
}

TweenId TweenAnchorY(engine::UIRect* rect, float to, float duration, TweenOptions options) {
    return WithOptions(engine::tween::AnchorMoveYTo(*rect, to, duration), std::move(options));
}

TweenId TweenGraphicAlpha(engine::Graphic* graphic, float to, float duration, TweenOptions options) {
    return WithOptions(engine::tween::FadeTo(*graphic, to, duration), std::move(options));
}

TweenId TweenLocalScale(engine::Transform* t, engine::Vec3 to, float duration, TweenOptions options) {
    return WithOptions(engine::tween::ScaleTo(*t, to, duration), std::move(options));
}

TweenId TweenNumber(const engine::Object* target, float from, float to, float duration,
                    std::function<void(float)> onValue, TweenOptions options) {
    engine::Tween t = engine::tween::Value(from, to, duration, [onValue = std::move(onValue)](float v) {
        if (onValue) onValue(v);
    });
    // Without a target no object's life bounds the tween, so whatever onValue captured has to
    // outlast it.
    if (target) t.BindTo(target);
    return WithOptions(t, std::move(options));
}

}  // namespace game
