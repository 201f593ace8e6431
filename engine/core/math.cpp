/*
 * Angles, turns and conversions for vectors and quaternions, built on GLM. Public angles are in
 * degrees, except that the vector RotateTowards takes radians. Slerp on vectors works out its
 * share of the turn and hands it to that RotateTowards, while the quaternion RotateTowards
 * measures with Angle and then interpolates. Euler and ToEuler are a pair that must agree on one
 * order of axes.
 */
#include <glm/gtx/quaternion.hpp>

#include "engine/core/rotation.h"
#include "engine/core/vector.h"

namespace engine {

namespace {
constexpr float kDeg = 3.14159265358979f / 180.f;
constexpr float kRad = 180.f / 3.14159265358979f;

float Wrap360(float deg) {
    float r = Repeat(deg, 360.f);
    // Values a hair below 360 print and compare as 360; fold them to 0.
    return r > 359.9999f ? 0.f : r;
}
}  // namespace

float Angle(Vec3 from, Vec3 to) {
    float d = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (d < 1e-15f) return 0.f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN.
    return std::acos(Clamp(glm::dot(from, to) / d, -1.f, 1.f)) * kRad;
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    float a = Angle(from, to);
    // With y up and +z forward, a positive turn about +y takes +z to +x: cross(z, x) = +y.
    Vec3 c = glm::cross(from, to);
    // A zero dot product counts as positive, so exactly opposite vectors give +180.
    float s = glm::dot(axis, c) < 0.f ? -1.f : 1.f;
    return a * s;
}

Vec3 RotateTowards(Vec3 current, Vec3 target, float maxRadians, float maxMagnitudeDelta) {
    float cm = glm::length(current), tm = glm::length(target);
    // A vector of almost no length has no direction to turn, so the step becomes a straight move.
    if (cm < 1e-6f || tm < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
    Vec3 cd = current / cm, td = target / tm;
    float angle = std::acos(Clamp(glm::dot(cd, td), -1.f, 1.f));
    // Length and direction advance independently, each under its own limit.
    float mag = MoveTowards(cm, tm, maxMagnitudeDelta);
    if (angle < 1e-6f) return td * mag;
    float t = std::min(1.f, maxRadians / angle);
    Vec3 axis = glm::cross(cd, td);
    if (glm::length(axis) < 1e-6f) {
        // Opposite directions: any perpendicular axis will do.
        axis = glm::cross(cd, std::fabs(cd.y) < 0.99f ? vec3::up : vec3::right);
    }
    axis = glm::normalize(axis);
    Vec3 dir = glm::angleAxis(angle * t, axis) * cd;
    return glm::normalize(dir) * mag;
}

Vec3 Slerp(Vec3 a, Vec3 b, float t) {
    t = Clamp01(t);
    float am = glm::length(a), bm = glm::length(b);
    if (am < 1e-6f || bm < 1e-6f) return LerpUnclamped(a, b, t);
    float angle = std::acos(Clamp(glm::dot(a / am, b / bm), -1.f, 1.f));
    // Limits cut to the fraction t: lengths 2 and 4 at t = 0.5 allow a change of 1 and half the
    // angle.
    return RotateTowards(a, b, angle * t, std::fabs(bm - am) * t);
}

Quat Euler(Vec3 d) {
    Quat qx = glm::angleAxis(d.x * kDeg, vec3::right);
    Quat qy = glm::angleAxis(d.y * kDeg, vec3::up);
    Quat qz = glm::angleAxis(d.z * kDeg, vec3::forward);
    // The rightmost factor acts first. ToEuler takes this exact product apart, so the order can't
    // change in one place alone.
    return qy * qx * qz;
}

Vec3 ToEuler(Quat q) {
    // Inverse of R = Ry * Rx * Rz. Matrix element m[col][row] in glm.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sx = -m[2][1];  // row 1, col 2
    sx = Clamp(sx, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the whole turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return {Wrap360(x * kRad), Wrap360(y * kRad), Wrap360(z * kRad)};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    return glm::angleAxis(degrees * kDeg, Normalized(axis));
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = Normalized(forward);
    if (glm::length(f) < 0.5f) return kIdentity;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight along up: pick any right axis.
        r = glm::cross(std::fabs(f.z) < 0.99f ? vec3::forward : vec3::right, f);
    }
    r = glm::normalize(r);
    // Already unit length, since f and r are unit vectors at right angles.
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    return glm::rotation(Normalized(from), Normalized(to));
}

Quat Slerp(Quat a, Quat b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

float Angle(Quat a, Quat b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    // The cutoff makes turns under about 0.16 degrees read as 0, and RotateTowards then snaps to
    // its target.
    return d > 0.999999f ? 0.f : 2.f * std::acos(std::min(d, 1.f)) * kRad;
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.f) return to;
    return glm::slerp(from, to, std::min(1.f, maxDegrees / angle));
}

Quat Inverse(Quat q) {
    return glm::inverse(q);
}

}  // namespace engine
