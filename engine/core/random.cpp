/*
 * Draws numbers, directions and rotations from one shared generator, which starts from a fixed
 * seed. Results repeat only if the seed and the order of calls do, so an added draw shifts every
 * later one.
 */
#include "engine/core/random.h"

#include <random>

namespace engine {

namespace {
std::mt19937& Gen() {
    static std::mt19937 gen(12345u);
    return gen;
}
}  // namespace

void Random::Seed(uint32_t seed) {
    Gen().seed(seed);
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 reaches both 0 and 1 exactly.
    uint32_t bits = Gen()() >> 8;
    return float(bits) / float((1u << 24) - 1u);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    // Returns without a draw, so the sequence does not advance.
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(Gen());
}

Vec3 Random::OnUnitSphere() {
    std::normal_distribution<float> n(0.f, 1.f);
    for (;;) {
        Vec3 v{n(Gen()), n(Gen()), n(Gen())};
        float m = glm::length(v);
        // Redraws a vector too short to divide by.
        if (m > 1e-6f) return v / m;
    }
}

Vec3 Random::InsideUnitSphere() {
    // Volume grows with the cube of the radius, so the cube root spreads points evenly: 0.125
    // becomes radius 0.5.
    return OnUnitSphere() * std::cbrt(Value());
}

Vec2 Random::InsideUnitCircle() {
    float a = Range(0.f, 6.2831853f);
    // Area grows with the square, hence the root: 0.25 becomes 0.5.
    float r = std::sqrt(Value());
    return {std::cos(a) * r, std::sin(a) * r};
}

Quat Random::Rotation() {
    // Shoemake's uniform quaternion.
    float u1 = Value(), u2 = Range(0.f, 6.2831853f), u3 = Range(0.f, 6.2831853f);
    float a = std::sqrt(1.f - u1), b = std::sqrt(u1);
    return glm::normalize(Quat{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)});
}

}  // namespace engine
