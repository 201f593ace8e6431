#include "app/autoplay/route.h"

#include <cmath>

namespace autoplay {

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kMargin = 0.4f;

Vec2 TopDown(Vec3 v) {
    return {v.x, v.z};
}

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
}  // namespace

float Distance(Vec3 a, Vec3 b) {
    return glm::length(TopDown(b) - TopDown(a));
}

Vec3 NextWaypoint(Vec3 from, Vec3 heading, float craneRadius, Vec3 to, const std::vector<Piece>& pieces) {
    Vec2 start = TopDown(from), end = TopDown(to);
    Vec2 way = end - start;
    float length = glm::length(way);
    if (length < 1e-3f) return to;
    Vec2 dir = way / length;
    const Piece* first = nullptr;
    float firstAlong = length;
    float firstSide = 0.f;
    for (const Piece& p : pieces) {
        if (p.active) continue;
        Vec2 rel = TopDown(p.position) - start;
        float along = glm::dot(rel, dir);
        float side = Cross(dir, rel);
        float clear = p.radius + craneRadius + kMargin;
        // Behind the crane, beyond the goal, or beside the way: not in it.
        if (along <= 0.f || along >= firstAlong || along > length + clear || std::abs(side) >= clear)
            continue;
        // A piece already touching the crane is driven away from, not round.
        if (glm::length(rel) < clear * 0.5f) continue;
        first = &p;
        firstAlong = along;
        firstSide = side;
    }
    if (!first) return to;
    float clear = first->radius + craneRadius + kMargin;
    // Pass on the side the piece leaves more room on; dead ahead, on the side the crane already turns to.
    Vec2 left{-dir.y, dir.x};
    float sign = firstSide > 0.05f    ? -1.f
                 : firstSide < -0.05f ? 1.f
                                      : (Cross(dir, TopDown(heading)) >= 0.f ? 1.f : -1.f);
    Vec2 point = TopDown(first->position) + left * (sign * clear * 1.3f);
    return {point.x, 0.f, point.y};
}

}  // namespace autoplay
