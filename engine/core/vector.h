#pragma once
// Vectors and scalar helpers. y is up, the ground is the x-z plane, +z forward, +x right.
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979f;

namespace vec3 {
inline constexpr Vec3 zero{0.f, 0.f, 0.f};
inline constexpr Vec3 one{1.f, 1.f, 1.f};
inline constexpr Vec3 up{0.f, 1.f, 0.f};
inline constexpr Vec3 down{0.f, -1.f, 0.f};
inline constexpr Vec3 forward{0.f, 0.f, 1.f};
inline constexpr Vec3 back{0.f, 0.f, -1.f};
inline constexpr Vec3 right{1.f, 0.f, 0.f};
inline constexpr Vec3 left{-1.f, 0.f, 0.f};
}  // namespace vec3

inline float Clamp(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.f, 1.f);
}
inline int Clamp(int v, int lo, int hi) {
    return std::min(std::max(v, lo), hi);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v) {
    return a == b ? 0.f : Clamp01((v - a) / (b - a));
}
inline float MoveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
// Wraps t into [0, length).
inline float Repeat(float t, float length) {
    float r = t - std::floor(t / length) * length;
    return r >= length ? 0.f : r;
}
// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float from, float to) {
    float d = Repeat(to - from, 360.f);
    return d > 180.f ? d - 360.f : d;
}
inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

inline Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

inline float Magnitude(Vec3 v) {
    return glm::length(v);
}
inline float SqrMagnitude(Vec3 v) {
    return glm::dot(v, v);
}
inline float Distance(Vec3 a, Vec3 b) {
    return glm::length(a - b);
}
inline float Distance(Vec2 a, Vec2 b) {
    return glm::length(a - b);
}
// Unit vector, or zero for a (near) zero vector instead of NaNs.
inline Vec3 Normalized(Vec3 v) {
    float m = glm::length(v);
    return m > 1e-5f ? v / m : vec3::zero;
}
inline Vec2 Normalized(Vec2 v) {
    float m = glm::length(v);
    return m > 1e-5f ? v / m : Vec2{0.f, 0.f};
}
inline Vec3 ClampMagnitude(Vec3 v, float maxLength) {
    float m2 = glm::dot(v, v);
    return m2 > maxLength * maxLength ? v * (maxLength / std::sqrt(m2)) : v;
}
inline Vec2 ClampMagnitude(Vec2 v, float maxLength) {
    float m2 = glm::dot(v, v);
    return m2 > maxLength * maxLength ? v * (maxLength / std::sqrt(m2)) : v;
}
inline Vec3 MoveTowards(Vec3 cur, Vec3 target, float maxDelta) {
    Vec3 d = target - cur;
    float m = glm::length(d);
    if (m <= maxDelta || m == 0.f) return target;
    return cur + d / m * maxDelta;
}
inline Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) {
    return v - normal * glm::dot(v, normal);
}

// Unsigned angle in degrees between two directions.
float Angle(Vec3 from, Vec3 to);
// Angle in degrees from `from` to `to` about `axis`, positive by the left-hand rule used for turns
// (a positive turn about +y takes +z towards +x).
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
// Turns `current` towards `target` by at most maxRadians, and its length by at most maxMagnitudeDelta.
Vec3 RotateTowards(Vec3 current, Vec3 target, float maxRadians, float maxMagnitudeDelta);
// Spherical interpolation of directions, lengths interpolated linearly.
Vec3 Slerp(Vec3 a, Vec3 b, float t);

}  // namespace engine
