#pragma once
// Axis-aligned bounding box given by centre and extents (half size).
#include "engine/core/vector.h"

namespace engine {

struct Bounds {
    Vec3 center{0.f};
    Vec3 extents{0.f};

    static Bounds FromMinMax(Vec3 mn, Vec3 mx) { return {(mn + mx) * 0.5f, (mx - mn) * 0.5f}; }
    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.f; }
    bool Contains(Vec3 p) const {
        Vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    bool Intersects(const Bounds& o) const {
        Vec3 d = glm::abs(o.center - center);
        Vec3 e = extents + o.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }
    // The box around this one placed by `m` (rotation, scale, translation).
    Bounds Transformed(const Mat4& m) const {
        Vec3 e{0.f};
        for (int i = 0; i < 3; ++i) e += glm::abs(Vec3(m[i]) * extents[i]);
        return {Vec3(m * Vec4(center, 1.f)), e};
    }
    void Encapsulate(Vec3 p) { *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p)); }
    void Encapsulate(const Bounds& o) {
        *this = FromMinMax(glm::min(Min(), o.Min()), glm::max(Max(), o.Max()));
    }
};

}  // namespace engine
