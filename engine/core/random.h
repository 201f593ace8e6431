#pragma once
// The one seeded random generator of the process; everything random goes through it so runs repeat.
#include <cstdint>

#include "engine/core/rotation.h"

namespace engine {

class Random {
public:
    static void Seed(uint32_t seed);
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    // Uniform in [0, 1].
    static float Value();
    static Quat Rotation();
    static Vec3 InsideUnitSphere();
    static Vec3 OnUnitSphere();
    static Vec2 InsideUnitCircle();
};

}  // namespace engine
