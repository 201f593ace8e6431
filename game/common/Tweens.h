#pragma once
// The flow's timed animations (panel fades, slides, the camera's moves, fog, bars), each a value
// driven from its start to its end over a duration, on the engine's tweening facility. A tween
// stops quietly when its target object is gone: no write, no completion.
#include <functional>

#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace game {

using Ease = engine::Ease;
using TweenId = engine::Tween;

struct TweenOptions {
    Ease ease = engine::kDefaultEase;
    float delay = 0.f;
    bool unscaled = false;
    std::function<void()> onComplete;
};

inline TweenOptions Eased(Ease ease) {
    TweenOptions o;
    o.ease = ease;
    return o;
}
inline TweenOptions Delayed(float delay) {
    TweenOptions o;
    o.delay = delay;
    return o;
}

// Applies ease, delay, real time and completion to a tween made elsewhere (the engine's shortcuts).
TweenId WithOptions(TweenId tween, TweenOptions options);
// `apply` gets the eased fraction 0..1 on every step, 1 on the last.
TweenId StartTween(const engine::Object* target, float duration, std::function<void(float)> apply,
                   TweenOptions options = {});
// Stops every tween of the target; with `complete` they jump to their end and complete first.
void KillTweens(const engine::Object* target, bool complete = false);
void KillTween(TweenId id);
void ReserveTweens(int tweens, int sequences);

}  // namespace game
