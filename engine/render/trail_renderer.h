#pragma once
// A trail behind a moving object (tyre and track marks): the object's recent positions, each
// kept for `time` seconds, drawn as a strip facing the camera (or lying flat, for ground marks).
// Points are recorded every frame while the component is enabled and emitting.
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/render_list.h"

namespace engine {

class TrailRenderer : public Component {
public:
    float time = 2.f;  // seconds a point lives
    float minVertexDistance = 0.1f;
    float startWidth = 0.3f;  // at the object
    float endWidth = 0.3f;    // at the oldest point
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.f);
    // Lie flat on the x-z plane instead of facing the camera (marks on the ground).
    bool alignToGround = false;
    bool emitting = true;
    std::shared_ptr<Material> material;

    struct Point {
        Vec3 position{0.f};
        float age = 0.f;
    };
    const std::vector<Point>& points() const { return points_; }
    void Clear() { points_.clear(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    template <class>
    friend class RenderList;
    std::vector<Point> points_;  // oldest first
    ListSlot renderSlot_;
};

}  // namespace engine
