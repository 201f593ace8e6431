/*
 * Turns a heading towards a target on the xz plane: both are flattened, the signed angle between
 * them is clamped, and the heading is rotated about world up.
 */
#include "game/vehicles/GroundTurn.h"

#include <algorithm>
#include <cmath>

#include "engine/core/rotation.h"

namespace game {

namespace {
constexpr float kRadToDeg = 57.2957795f;

engine::Vec3 Flat(engine::Vec3 v) {
    return {v.x, 0.f, v.z};
}
}  // namespace

engine::Vec3 TurnOnGround(engine::Vec3 forward, engine::Vec3 target, float maxRadians) {
    engine::Vec3 f = Flat(forward), t = Flat(target);
    bool noHeading = engine::SqrMagnitude(f) < 1e-12f;
    if (engine::SqrMagnitude(t) < 1e-12f) return noHeading ? engine::vec3::forward : engine::Normalized(f);
    if (noHeading) return engine::Normalized(t);
    f = engine::Normalized(f);
    t = engine::Normalized(t);
    // Positive turns +z towards +x, as about +y in a right-handed frame.
    float sine = f.z * t.x - f.x * t.z;
    float cosine = f.x * t.x + f.z * t.z;
    // With forward +z and target +x, sine is 1 and cosine 0, so the angle is 1.57; a limit of 0.1
    // turns it 0.1 radians to the right.
    float between = std::atan2(sine, cosine);
    if (std::fabs(sine) < 1e-7f && cosine < 0.f) between = 3.14159265f;  // straight behind: to the right
    float step = std::clamp(between, -maxRadians, maxRadians);
    return engine::Normalized(Flat(engine::AngleAxis(step * kRadToDeg, engine::vec3::up) * f));
}

}  // namespace game
