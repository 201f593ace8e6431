#pragma once
// Axis-aligned rectangles and the scale-and-offset maps that place UI rectangles on the screen.
#include <utility>

#include "engine/core/vector.h"

namespace engine {

struct Rect2D {
    Vec2 min{0.f};
    Vec2 max{0.f};

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    // Edges count as inside, so that neighbouring rectangles leave no gap between them.
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool operator==(const Rect2D&) const = default;
};

// p -> offset + scale * p, per axis. UI objects only scale and move; they never rotate.
struct Affine2D {
    Vec2 scale{1.f};
    Vec2 offset{0.f};

    static Affine2D Scaling(float s) { return {Vec2{s}, Vec2{0.f}}; }
    Vec2 Apply(Vec2 p) const { return offset + scale * p; }
    // Min and max stay ordered under negative scales.
    Rect2D Apply(const Rect2D& r) const {
        Vec2 a = Apply(r.min), b = Apply(r.max);
        return {glm::min(a, b), glm::max(a, b)};
    }
    // This map after a scale by s about the point `about` (in this map's input space).
    Affine2D ScaledAbout(Vec2 about, Vec2 s) const {
        return {scale * s, offset + scale * (about - s * about)};
    }
};

}  // namespace engine
