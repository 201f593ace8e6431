#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

void TrailRenderer::OnEnable() {
    // A trail switched back on starts where the object is now, not where it was switched off.
    points_.clear();
    RenderList<TrailRenderer>::Add(this);
}

void TrailRenderer::OnDisable() {
    RenderList<TrailRenderer>::Remove(this);
}

void TrailRenderer::OnFrame() {
    float dt = Time::DeltaTime();
    for (Point& p : points_) p.age += dt;
    auto dead = std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return p.age <= time; });
    points_.erase(points_.begin(), dead);
    if (!emitting) return;
    Vec3 here = transform().position();
    if (points_.empty() || Distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, 0.f});
}

}  // namespace engine
