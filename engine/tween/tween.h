#pragma once
// Tweens: values driven over time towards an end, with easing, delay, loops and callbacks; sequences
// that chain them; delayed calls. Everything lives in the current world's TweenSystem and advances
// once per frame after routines. A tween holds its target by handle: once the target is destroyed
// the tween stops quietly, without writing to it and without running its callbacks.
//
//   tween::MoveLocalTo(tr, {0, 2, 0}, 0.5f).WithEase(Ease::OutCubic).OnDone([] { ... });
//   tween::Property(&mat, [m = &mat] { return m->color(); }, [m = &mat](Color c) { m->SetColor(c); },
//                   Color::White(), 0.3f).Looping(-1, LoopMode::BackAndForth);
#include <cstdint>
#include <functional>

#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/core/rotation.h"
#include "engine/core/vector.h"
#include "engine/tween/ease.h"

namespace engine {

enum class LoopMode : uint8_t {
    Restart,       // every pass runs start -> end
    BackAndForth,  // odd passes run end -> start
};

class TweenSystem;

// A small value naming a tween, a sequence or a delayed call. It reads as dead once the tween has
// finished, been stopped or lost its target; every operation on a dead handle does nothing, so a
// handle may be kept and stopped later without checking. Setters chain and are meant to be called
// right after creation, before the first frame advances the tween.
class Tween {
public:
    Tween() = default;

    Tween WithEase(Ease ease) const;
    // Back easings: how far past the end they swing. Elastic easings ignore it.
    Tween WithEase(Ease ease, float overshoot) const;
    // The curve is copied; the caller's may go away.
    Tween WithCurve(const EaseCurve& curve) const;
    // Seconds before the tween starts. Its start value is read when the delay is over.
    Tween WithDelay(float seconds) const;
    // Number of passes (1 by default), or -1 for endless.
    Tween Looping(int passes, LoopMode mode = LoopMode::Restart) const;
    // Real time instead of game time: keeps running whatever the time scale.
    Tween InRealTime(bool on = true) const;
    // Ties the tween to one more object: it stops quietly when that object goes, and StopAll on the
    // object stops it. Useful for sequences and delayed calls that belong to something.
    Tween BindTo(const Object* owner) const;
    // Called after every step that changed the value.
    Tween OnStep(std::function<void()> fn) const;
    // Called once, when the last pass ends (or Finish is called).
    Tween OnDone(std::function<void()> fn) const;

    // Not finished, not stopped, target still there.
    bool IsAlive() const;
    // Alive and past its delay (a sequence: started).
    bool IsRunning() const;

    // Stops where it is. With complete, jumps to the end and runs the completion first.
    void Stop(bool complete = false) const;
    // Jumps to the end value (a sequence: every part to its end, callbacks in order), runs the
    // completion once, and is gone. An endless tween ends at its end value.
    void Finish() const;

    bool operator==(const Tween&) const = default;

private:
    friend class TweenSystem;
    friend class Sequence;
    Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    uint32_t index_ = 0;  // 0 is never a tween
    uint32_t generation_ = 0;
};

// One tween made of others placed on its timeline. Parts added to a sequence stop running on their
// own and follow the sequence's clock (their own real-time setting does not apply); stopping or
// finishing the sequence does the same to them. Endless parts run one pass inside a sequence. The
// sequence's own clock runs linearly: ease its parts instead.
class Sequence : public Tween {
public:
    Sequence() = default;

    // The settings of any tween, returning the sequence so that building can go on.
    Sequence WithDelay(float seconds) const { return Sequence(Tween::WithDelay(seconds)); }
    Sequence Looping(int passes, LoopMode mode = LoopMode::Restart) const {
        return Sequence(Tween::Looping(passes, mode));
    }
    Sequence InRealTime(bool on = true) const { return Sequence(Tween::InRealTime(on)); }
    Sequence BindTo(const Object* owner) const { return Sequence(Tween::BindTo(owner)); }
    Sequence OnStep(std::function<void()> fn) const { return Sequence(Tween::OnStep(std::move(fn))); }
    Sequence OnDone(std::function<void()> fn) const { return Sequence(Tween::OnDone(std::move(fn))); }

    // Starts `part` when everything added so far has ended.
    Sequence Then(Tween part) const;
    // Starts `part` together with the part added last.
    Sequence With(Tween part) const;
    // Calls `fn` when everything added so far has ended.
    Sequence ThenCall(std::function<void()> fn) const;
    // Leaves a gap before what comes next.
    Sequence ThenWait(float seconds) const;
    // Starts `part` at `seconds` on the sequence's timeline, whatever else is there.
    Sequence Place(float seconds, Tween part) const;

    // Length of one pass, in seconds.
    float Duration() const;

private:
    friend class TweenSystem;
    explicit Sequence(Tween t) : Tween(t) {}
};

namespace tween {

// Room for this many tweens and sequences without allocation; going past it grows and logs once.
void Reserve(int tweens, int sequences);

// Stops every tween and sequence that targets (or is bound to) `target`, optionally completing them.
// Returns how many were stopped.
int StopAll(const Object* target, bool complete = false);

// A plain number from `from` to `to`, handed to `onValue` at every step. Targets nothing unless bound.
Tween Value(float from, float to, float duration, std::function<void(float)> onValue);

// Calls `fn` after `seconds`, in real time unless told otherwise.
Tween CallAfter(float seconds, std::function<void()> fn, bool realTime = true);

// An empty sequence; add parts with Then / With / Place.
Sequence NewSequence();

namespace detail {
// Tweened values are carried as up to four floats; quaternions interpolate along the shortest arc.
enum class ValueKind : uint8_t { Float, Vec2, Vec3, Color, Quat };
using Getter = std::function<void(float* out)>;
using Setter = std::function<void(const float* in)>;

template <class T>
struct ValueTraits;
template <>
struct ValueTraits<float> {
    static constexpr ValueKind kind = ValueKind::Float;
    static void Store(float v, float* o) { o[0] = v; }
    static float Load(const float* i) { return i[0]; }
};
template <>
struct ValueTraits<Vec2> {
    static constexpr ValueKind kind = ValueKind::Vec2;
    static void Store(Vec2 v, float* o) { o[0] = v.x, o[1] = v.y; }
    static Vec2 Load(const float* i) { return {i[0], i[1]}; }
};
template <>
struct ValueTraits<Vec3> {
    static constexpr ValueKind kind = ValueKind::Vec3;
    static void Store(Vec3 v, float* o) { o[0] = v.x, o[1] = v.y, o[2] = v.z; }
    static Vec3 Load(const float* i) { return {i[0], i[1], i[2]}; }
};
template <>
struct ValueTraits<Color> {
    static constexpr ValueKind kind = ValueKind::Color;
    static void Store(Color v, float* o) { o[0] = v.r, o[1] = v.g, o[2] = v.b, o[3] = v.a; }
    static Color Load(const float* i) { return {i[0], i[1], i[2], i[3]}; }
};
template <>
struct ValueTraits<Quat> {
    static constexpr ValueKind kind = ValueKind::Quat;
    static void Store(Quat v, float* o) { o[0] = v.w, o[1] = v.x, o[2] = v.y, o[3] = v.z; }
    static Quat Load(const float* i) { return {i[0], i[1], i[2], i[3]}; }
};

Tween MakeProperty(const Object* target, ValueKind kind, Getter get, Setter set, const float* end,
                   float duration);
}  // namespace detail

// Any float, Vec2, Vec3, Color or Quat reached through a getter and a setter, tweened from its value
// at the start to `end`. `target` is the object the setter writes to (a transform, a material, a
// component): while it lives the tween runs, once it is destroyed the tween stops quietly. The
// accessors are called only while the target lives, so they may capture it by plain pointer.
template <class T, class Get, class Set>
Tween Property(const Object* target, Get get, Set set, T end, float duration) {
    using Traits = detail::ValueTraits<T>;
    float e[4] = {0.f, 0.f, 0.f, 0.f};
    Traits::Store(end, e);
    return detail::MakeProperty(
        target, Traits::kind, [get](float* out) { Traits::Store(T(get()), out); },
        [set](const float* in) { set(Traits::Load(in)); }, e, duration);
}

}  // namespace tween
}  // namespace engine
