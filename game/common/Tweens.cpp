/*
 * Wraps the engine's tweens so that every option passes through WithOptions, whether the tween is
 * made here or elsewhere.
 */
#include "game/common/Tweens.h"

namespace game {

TweenId StartTween(const engine::Object* target, float duration, std::function<void(float)> apply,
                   TweenOptions options) {
    engine::Tween t = engine::tween::Value(0.f, 1.f, duration, std::move(apply));
    if (target) t.BindTo(target);
    return WithOptions(t, std::move(options));
}

TweenId WithOptions(TweenId t, TweenOptions options) {
    // Ease is the one option applied unconditionally, so default options still set
    // engine::kDefaultEase; the others are passed on only when asked for.
    t.WithEase(options.ease);
    if (options.delay > 0.f) t.WithDelay(options.delay);
    if (options.unscaled) t.InRealTime();
    if (options.onComplete) t.OnDone(std::move(options.onComplete));
    return t;
}

void KillTweens(const engine::Object* target, bool complete) {
    if (target) engine::tween::StopAll(target, complete);
}

void KillTween(TweenId id) {
    id.Stop();
}

void ReserveTweens(int tweens, int sequences) {
    engine::tween::Reserve(tweens, sequences);
}

}  // namespace game
