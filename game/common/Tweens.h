#pragma once
// The few timed animations of the flow (panel fades, slides, the camera's moves, fog, bars), each
// a value driven from its start to its end over a duration. A tween stops quietly when its target
// object is gone: no write, no completion.
#include <cstdint>
#include <functional>

#include "engine/core/object.h"

namespace game {

enum class Ease { OutQuad, Linear, InQuart, OutQuart, InExpo, OutCubic };
// Tweens whose easing is not named use the default.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);

struct TweenOptions {
    Ease ease = kDefaultEase;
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

using TweenId = uint64_t;

// `apply` gets the eased fraction 0..1 on every step, 1 exactly on the last. `begin` runs once when
// the tween starts (after its delay), to read start values then.
TweenId StartTween(const engine::Object* target, float duration, std::function<void(float)> apply,
                   TweenOptions options = {}, std::function<void()> begin = nullptr);
// Stops every tween of the target; with `complete` they jump to their end and complete first.
void KillTweens(const engine::Object* target, bool complete = false);
void KillTween(TweenId id);
bool IsTweening(const engine::Object* target);
int RunningTweenCount();
// Room for this many tweens and sequences, so the game's first busy frames do not allocate.
void ReserveTweens(int tweens, int sequences);

}  // namespace game
