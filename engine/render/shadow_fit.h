#pragma once
// Fitting the still shadow map's volume to what the view can show shadows on (internal to
// engine/render).
#include "engine/core/bounds.h"
#include "engine/core/vector.h"

namespace engine {

// A box in the light's view: x and y across the light, z along it (larger is nearer the light).
struct LightBox {
    Vec3 min{1e30f};
    Vec3 max{-1e30f};
    bool empty() const { return max.x < min.x; }
    void Add(Vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

// The part of a view slice (its four near corners, then its four far ones, each as
// bottom-left, bottom-right, top-left, top-right) that lies inside `receivers`, in the light's
// view. Empty when the two do not meet.
LightBox FitSliceToReceivers(const Vec3 (&corners)[8], const Bounds& receivers, const Mat4& lightView);

}  // namespace engine
