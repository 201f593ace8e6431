#pragma once
// Rotations: quaternions and Euler angles in degrees applied z, then x, then y.
#include <glm/gtc/quaternion.hpp>

#include "engine/core/vector.h"

namespace engine {

using Quat = glm::quat;

inline const Quat kIdentity{1.f, 0.f, 0.f, 0.f};

// Rotation by Euler angles in degrees: about z first, then x, then y (all about fixed world axes).
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) {
    return Euler(Vec3{x, y, z});
}
// The Euler angles of a rotation, each in [0, 360).
Vec3 ToEuler(Quat q);
Quat AngleAxis(float degrees, Vec3 axis);
// Rotation whose +z looks along `forward` with +y as close to `up` as possible.
Quat LookRotation(Vec3 forward, Vec3 up = vec3::up);
Quat FromToRotation(Vec3 from, Vec3 to);
Quat Slerp(Quat a, Quat b, float t);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
float Angle(Quat a, Quat b);
Quat Inverse(Quat q);

}  // namespace engine
