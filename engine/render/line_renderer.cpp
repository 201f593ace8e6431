/*
 * Holds a line's points, converts them to world space on request, and keeps the component in the
 * render list while it is enabled.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/transform.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // Added points start at zero; a negative count empties the line.
    positions_.resize(size_t(std::max(count, 0)), Vec3{0.f});
}

Vec3 LineRenderer::GetPosition(int index) const {
    // A bad index gives the same answer as a real point at the origin.
    if (index < 0 || index >= positionCount()) return Vec3{0.f};
    return positions_[size_t(index)];
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index < 0 || index >= positionCount()) return;
    positions_[size_t(index)] = position;
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions_;
    std::vector<Vec3> out;
    out.reserve(positions_.size());
    for (const Vec3& p : positions_) out.push_back(transform().TransformPoint(p));
    return out;
}

void LineRenderer::OnEnable() {
    RenderList<LineRenderer>::Add(this);
}
void LineRenderer::OnDisable() {
    RenderList<LineRenderer>::Remove(this);
}

}  // namespace engine
