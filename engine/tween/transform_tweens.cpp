/*
 * Builds tweens that move, turn, scale or shake a transform by pairing a getter and a setter with
 * an end value. Whole vectors and rotations go straight to Property, single axes go through one
 * shared template, and shakes go through MakeShake to the tween system. No value is read or
 * written while a tween is being built: the accessors are stored and run when the system advances
 * or finishes it. The transform is also passed as the target, which is how the system ties the
 * tween to its lifetime.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/tween/tween_system.h"

namespace engine::tween {
namespace {

// One axis of a vector property: read the whole vector, change one component, write it back, so
// that tweens of the other axes (or the game) keep theirs.
template <class Get, class Set>
Tween Axis(Transform& t, int axis, float value, float duration, Get get, Set set) {
    // The lambdas outlive this call, so they keep the transform's address rather than the
    // parameter.
    Transform* tr = &t;
    // The getter returns one float and the end value is a float, so the tween interpolates a
    // single number and knows nothing of the other axes.
    return Property(
        tr, [tr, axis, get] { return get(*tr)[axis]; },
        [tr, axis, get, set](float v) {
            // Read again at every step, not remembered from the start: with x and y tweens running
            // together, the x step picks up the y just written.
            Vec3 p = get(*tr);
            p[axis] = v;
            set(*tr, p);
        },
        value, duration);
}

// These wrappers give the transform's accessors one common shape, so that Axis can take any pair
// of them as plain functions.
Vec3 WorldPosition(const Transform& t) {
    return t.position();
}
void SetWorldPosition(Transform& t, Vec3 p) {
    t.SetPosition(p);
}
Vec3 LocalPosition(const Transform& t) {
    return t.localPosition();
}
void SetLocalPosition(Transform& t, Vec3 p) {
    t.SetLocalPosition(p);
}
Vec3 LocalScale(const Transform& t) {
    return t.localScale();
}
void SetLocalScale(Transform& t, Vec3 s) {
    t.SetLocalScale(s);
}

}  // namespace

// The start is whatever position the transform has when the delay is over, not its position now.
Tween MoveTo(Transform& t, Vec3 position, float duration) {
    Transform* tr = &t;
    return Property(
        tr, [tr] { return tr->position(); }, [tr](Vec3 p) { tr->SetPosition(p); }, position, duration);
}
Tween MoveXTo(Transform& t, float x, float duration) {
    return Axis(t, 0, x, duration, WorldPosition, SetWorldPosition);
}
Tween MoveYTo(Transform& t, float y, float duration) {
    return Axis(t, 1, y, duration, WorldPosition, SetWorldPosition);
}
Tween MoveZTo(Transform& t, float z, float duration) {
    return Axis(t, 2, z, duration, WorldPosition, SetWorldPosition);
}

Tween MoveLocalTo(Transform& t, Vec3 localPosition, float duration) {
    Transform* tr = &t;
    return Property(
        tr, [tr] { return tr->localPosition(); }, [tr](Vec3 p) { tr->SetLocalPosition(p); }, localPosition,
        duration);
}
Tween MoveLocalXTo(Transform& t, float x, float duration) {
    return Axis(t, 0, x, duration, LocalPosition, SetLocalPosition);
}
Tween MoveLocalYTo(Transform& t, float y, float duration) {
    return Axis(t, 1, y, duration, LocalPosition, SetLocalPosition);
}
Tween MoveLocalZTo(Transform& t, float z, float duration) {
    return Axis(t, 2, z, duration, LocalPosition, SetLocalPosition);
}

Tween TurnTo(Transform& t, Vec3 eulerDegrees, float duration, TurnMode mode) {
    Transform* tr = &t;
    // Converting to a quaternion picks the other overload, which interpolates orientations. A
    // difference of whole turns is lost here: 360 degrees is the same orientation as 0.
    if (mode == TurnMode::Shortest) return TurnTo(t, Euler(eulerDegrees), duration);
    // Three independent floats. The current angles are read once, at the start, and later steps
    // are computed from that reading, so angles wrapping on the way do not disturb the path.
    return Property(
        tr, [tr] { return tr->eulerAngles(); }, [tr](Vec3 e) { tr->SetEulerAngles(e); }, eulerDegrees,
        duration);
}

Tween TurnLocalTo(Transform& t, Vec3 eulerDegrees, float duration, TurnMode mode) {
    Transform* tr = &t;
    // Same choice as in TurnTo, with the quaternion tween built in place on the local rotation.
    if (mode == TurnMode::Shortest)
        return Property(
            tr, [tr] { return tr->localRotation(); }, [tr](Quat q) { tr->SetLocalRotation(q); },
            Euler(eulerDegrees), duration);
    return Property(
        tr, [tr] { return tr->localEulerAngles(); }, [tr](Vec3 e) { tr->SetLocalEulerAngles(e); },
        eulerDegrees, duration);
}

// The Quat end value selects the quaternion kind, which the system interpolates with slerp instead
// of component by component.
Tween TurnTo(Transform& t, Quat rotation, float duration) {
    Transform* tr = &t;
    return Property(
        tr, [tr] { return tr->rotation(); }, [tr](Quat q) { tr->SetRotation(q); }, rotation, duration);
}

Tween ScaleTo(Transform& t, Vec3 scale, float duration) {
    Transform* tr = &t;
    return Property(
        tr, [tr] { return tr->localScale(); }, [tr](Vec3 s) { tr->SetLocalScale(s); }, scale, duration);
}
// Each axis travels from its own start: (1, 2, 1) scaled to 3 passes (2, 2.5, 2) halfway with
// linear easing.
Tween ScaleTo(Transform& t, float uniformScale, float duration) {
    return ScaleTo(t, Vec3{uniformScale}, duration);
}
Tween ScaleXTo(Transform& t, float x, float duration) {
    return Axis(t, 0, x, duration, LocalScale, SetLocalScale);
}
Tween ScaleYTo(Transform& t, float y, float duration) {
    return Axis(t, 1, y, duration, LocalScale, SetLocalScale);
}
Tween ScaleZTo(Transform& t, float z, float duration) {
    return Axis(t, 2, z, duration, LocalScale, SetLocalScale);
}

// A shake has no end value to give Property, so it hands over raw float accessors. Offsets are
// added to the local position captured at the start.
Tween ShakePosition(Transform& t, const ShakeSettings& shake) {
    Transform* tr = &t;
    return detail::MakeShake(
        tr, [tr](float* out) { detail::ValueTraits<Vec3>::Store(tr->localPosition(), out); },
        [tr](const float* in) { tr->SetLocalPosition(detail::ValueTraits<Vec3>::Load(in)); }, shake);
}
Tween ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut) {
    return ShakePosition(t, duration, Vec3{strength}, vibrato, randomness, snapping, fadeOut);
}
Tween ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
    // The braces fill ShakeSettings in declaration order, so reordering its fields would silently
    // change what these arguments mean.
    return ShakePosition(t, ShakeSettings{duration, strength, vibrato, randomness, snapping, fadeOut});
}

Tween ShakeScale(Transform& t, const ShakeSettings& shake) {
    Transform* tr = &t;
    return detail::MakeShake(
        tr, [tr](float* out) { detail::ValueTraits<Vec3>::Store(tr->localScale(), out); },
        [tr](const float* in) { tr->SetLocalScale(detail::ValueTraits<Vec3>::Load(in)); }, shake);
}
Tween ShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeScale(t, duration, Vec3{strength}, vibrato, randomness, fadeOut);
}
Tween ShakeScale(Transform& t, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    // The literal false is snapping: rounding a scale to whole units is available through
    // ShakeSettings only.
    return ShakeScale(t, ShakeSettings{duration, strength, vibrato, randomness, false, fadeOut});
}

namespace detail {
Tween MakeShake(const Object* target, Getter get, Setter set, const ShakeSettings& shake) {
    return TweenSystem::Current().CreateShake(target, std::move(get), std::move(set), shake);
}
}  // namespace detail

}  // namespace engine::tween
