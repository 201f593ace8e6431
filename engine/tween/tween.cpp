/*
 * Forwards the calls made on tween and sequence handles to the tween system of the current world,
 * which owns the actual records. A handle carries just an index and a generation, so the settings
 * change the record and return the same handle for chaining. Operations on a handle first check
 * that a world exists, while the free functions that create or stop tweens go directly to the
 * current system and need a world.
 */
#include "engine/tween/tween.h"

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace engine {
namespace {

// The system of the current world, if there is a world; handles used without one do nothing.
TweenSystem* System() {
    // Creates the system on first use, whereas the lookup below leaves a world without one as it
    // is.
    return World::HasCurrent() ? &World::Current().EnsureSubsystem<TweenSystem>() : nullptr;
}
const TweenSystem* SystemIfAny() {
    return World::HasCurrent() ? World::Current().GetSubsystem<TweenSystem>() : nullptr;
}

}  // namespace

Tween Tween::WithEase(Ease ease) const {
    // Also resets the overshoot, so a value given by an earlier WithEase does not survive.
    return WithEase(ease, kDefaultOvershoot);
}

Tween Tween::WithEase(Ease ease, float overshoot) const {
    if (auto* s = System()) s->SetEase(*this, ease, overshoot);
    return *this;
}

Tween Tween::WithCurve(const EaseCurve& curve) const {
    if (auto* s = System()) s->SetCurve(*this, curve);
    return *this;
}

Tween Tween::WithDelay(float seconds) const {
    if (auto* s = System()) s->SetDelay(*this, seconds);
    return *this;
}

Tween Tween::Looping(int passes, LoopMode mode) const {
    if (auto* s = System()) s->SetLoops(*this, passes, mode);
    return *this;
}

Tween Tween::InRealTime(bool on) const {
    if (auto* s = System()) s->SetRealTime(*this, on);
    return *this;
}

Tween Tween::BindTo(const Object* owner) const {
    if (auto* s = System()) s->SetOwner(*this, owner);
    return *this;
}

Tween Tween::OnStep(std::function<void()> fn) const {
    if (auto* s = System()) s->SetOnStep(*this, std::move(fn));
    return *this;
}

Tween Tween::OnDone(std::function<void()> fn) const {
    if (auto* s = System()) s->SetOnDone(*this, std::move(fn));
    return *this;
}

bool Tween::IsAlive() const {
    const TweenSystem* s = SystemIfAny();
    return s && s->IsAlive(*this);
}

bool Tween::IsRunning() const {
    const TweenSystem* s = SystemIfAny();
    return s && s->IsRunning(*this);
}

void Tween::Stop(bool complete) const {
    if (auto* s = System()) s->Stop(*this, complete);
}

void Tween::Finish() const {
    if (auto* s = System()) s->Finish(*this);
}

Sequence Sequence::Then(Tween part) const {
    // The sequence's duration so far is the start of the new part: after parts of 0.5 s and 0.3 s
    // the next one begins at 0.8.
    if (auto* s = System()) s->Place(*this, s->DurationOf(*this), part, false);
    return *this;
}

Sequence Sequence::With(Tween part) const {
    // The 0 is not used: the last argument makes the system take the start of the part added last,
    // which is 0 for an empty sequence.
    if (auto* s = System()) s->Place(*this, 0.f, part, true);
    return *this;
}

Sequence Sequence::ThenCall(std::function<void()> fn) const {
    if (auto* s = System()) {
        // Checked before the call is created. Place would refuse a dead sequence, and the new call
        // would then stay on its own and fire in the next frame.
        if (!s->IsAlive(*this)) return *this;
        // A call of zero length adds nothing to the duration, so the next Then starts at the same
        // moment.
        s->Place(*this, s->DurationOf(*this), s->CreateCall(0.f, std::move(fn), false), false);
    }
    return *this;
}

Sequence Sequence::ThenWait(float seconds) const {
    if (auto* s = System()) s->AddGap(*this, seconds);
    return *this;
}

Sequence Sequence::Place(float seconds, Tween part) const {
    if (auto* s = System()) s->Place(*this, seconds, part, false);
    return *this;
}

float Sequence::Duration() const {
    // Without a system the length is 0, the same answer as for a dead handle.
    const TweenSystem* s = SystemIfAny();
    return s ? s->DurationOf(*this) : 0.f;
}

namespace tween {

void Reserve(int tweens, int sequences) {
    TweenSystem::Current().Reserve(tweens, sequences);
}

int StopAll(const Object* target, bool complete) {
    return TweenSystem::Current().StopAll(target, complete);
}

Tween Value(float from, float to, float duration, std::function<void(float)> onValue) {
    return TweenSystem::Current().CreateValue(from, to, duration, std::move(onValue));
}

Tween CallAfter(float seconds, std::function<void()> fn, bool realTime) {
    return TweenSystem::Current().CreateCall(seconds, std::move(fn), realTime);
}

Sequence NewSequence() {
    return TweenSystem::Current().CreateSequence();
}

namespace detail {
// The end floats are copied during this call, so the caller's array may be a local one, as it is
// in Property.
Tween MakeProperty(const Object* target, ValueKind kind, Getter get, Setter set, const float* end,
                   float duration) {
    return TweenSystem::Current().CreateProperty(target, kind, std::move(get), std::move(set), end, duration);
}
}  // namespace detail

}  // namespace tween
}  // namespace engine
