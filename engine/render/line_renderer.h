#pragma once
// A line through two or more points, drawn as a flat strip that faces the camera.
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/render_list.h"

namespace engine {

class LineRenderer : public Component {
public:
    // Points in world space, or in the object's local space when useWorldSpace is false.
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    // Optional; its colour multiplies the line colours and its texture runs along the line.
    std::shared_ptr<Material> material;

    int positionCount() const { return int(positions_.size()); }
    void SetPositionCount(int count);
    Vec3 GetPosition(int index) const;
    // Out-of-range indices are ignored.
    void SetPosition(int index, Vec3 position);
    void SetPositions(const std::vector<Vec3>& positions) { positions_ = positions; }
    const std::vector<Vec3>& positions() const { return positions_; }
    void SetWidth(float width) { startWidth = endWidth = width; }
    void SetColor(Color color) { startColor = endColor = color; }
    // The points in world space.
    std::vector<Vec3> WorldPositions() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    template <class>
    friend class RenderList;
    std::vector<Vec3> positions_{Vec3{0.f}, Vec3{0.f, 0.f, 1.f}};
    ListSlot renderSlot_;
};

}  // namespace engine
