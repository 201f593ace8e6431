#pragma once
// Ready tweens of a transform's placement, and shakes. Each targets the transform itself, so
// tween::StopAll(&transform) stops them and destroying its object stops them quietly.
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace engine {

// How a rotation tween given in Euler angles travels.
enum class TurnMode : uint8_t {
    Shortest,  // along the shortest arc to the end orientation
    Full,      // angle by angle through the whole difference, more than 360 degrees if asked
};

namespace tween {

// Position, world or local, whole or one axis.
Tween MoveTo(Transform& t, Vec3 position, float duration);
Tween MoveXTo(Transform& t, float x, float duration);
Tween MoveYTo(Transform& t, float y, float duration);
Tween MoveZTo(Transform& t, float z, float duration);
Tween MoveLocalTo(Transform& t, Vec3 localPosition, float duration);
Tween MoveLocalXTo(Transform& t, float x, float duration);
Tween MoveLocalYTo(Transform& t, float y, float duration);
Tween MoveLocalZTo(Transform& t, float z, float duration);

// Rotation to Euler angles in degrees, world or local. Full turns start from the current angles as
// ToEuler reports them (each in [0, 360)) and travel to the given ones literally: from 0 to 1000 is
// almost three turns.
Tween TurnTo(Transform& t, Vec3 eulerDegrees, float duration, TurnMode mode = TurnMode::Shortest);
Tween TurnLocalTo(Transform& t, Vec3 eulerDegrees, float duration, TurnMode mode = TurnMode::Shortest);
// World rotation to an orientation, along the shortest arc.
Tween TurnTo(Transform& t, Quat rotation, float duration);

// Local scale, whole, uniform or one axis.
Tween ScaleTo(Transform& t, Vec3 scale, float duration);
Tween ScaleTo(Transform& t, float uniformScale, float duration);
Tween ScaleXTo(Transform& t, float x, float duration);
Tween ScaleYTo(Transform& t, float y, float duration);
Tween ScaleZTo(Transform& t, float z, float duration);

// A shake: the value jumps between random offsets around its start, about `vibrato` times a second,
// each step turned away from the last by up to `randomness` degrees (180: any direction), offsets up
// to `strength` per axis, shrinking to nothing over the shake with fadeOut. Snapping rounds the
// shaken value to whole units. Every pass ends exactly on the start value, so an endless shake
// (Looping(-1)) repeats seamlessly. The tween's easing runs the shake's clock; the default easing
// applies as to any tween.
struct ShakeSettings {
    float duration = 1.f;
    Vec3 strength{1.f, 1.f, 1.f};
    int vibrato = 10;
    float randomness = 90.f;
    bool snapping = false;
    bool fadeOut = true;
};
// Shakes the local position.
Tween ShakePosition(Transform& t, const ShakeSettings& shake);
Tween ShakePosition(Transform& t, float duration, float strength, int vibrato = 10, float randomness = 90.f,
                    bool snapping = false, bool fadeOut = true);
Tween ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90.f,
                    bool snapping = false, bool fadeOut = true);
// Shakes the local scale.
Tween ShakeScale(Transform& t, const ShakeSettings& shake);
Tween ShakeScale(Transform& t, float duration, float strength, int vibrato = 10, float randomness = 90.f,
                 bool fadeOut = true);
Tween ShakeScale(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90.f,
                 bool fadeOut = true);

namespace detail {
// A shake of any Vec3 through accessors; the shortcuts above use it.
Tween MakeShake(const Object* target, Getter get, Setter set, const ShakeSettings& shake);
}  // namespace detail

}  // namespace tween
}  // namespace engine
