#pragma once
// A smooth curve through control points in the object's local space (a Catmull-Rom spline, open or
// closed), read by fraction of its length: 0 is the first point, 1 the end (the first point again
// when closed), and equal steps of the fraction are equal steps along the curve.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/vector.h"

namespace engine {

class Curve : public Component {
public:
    Curve() = default;
    explicit Curve(std::vector<Vec3> points, bool closed = false) { SetPoints(std::move(points), closed); }

    void SetPoints(std::vector<Vec3> points, bool closed = false);
    const std::vector<Vec3>& points() const { return points_; }
    bool closed() const { return closed_; }

    // World point at `fraction` of the length, clamped to [0, 1]. With no points: the object's
    // position; with one point: that point.
    Vec3 GetPoint(float fraction) const;
    Vec3 GetLocalPoint(float fraction) const;
    // Length in local units.
    float Length() const;

private:
    // Point on the spline at parameter s in [0, segments].
    Vec3 Spline(float s) const;
    int Segments() const;
    void BuildTable() const;

    std::vector<Vec3> points_;
    bool closed_ = false;
    // Cumulative length at evenly spaced spline parameters, rebuilt when the points change.
    mutable std::vector<float> lengths_;
};

}  // namespace engine
