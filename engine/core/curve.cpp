/*
 * Turns control points into a curve that is read by share of its length. The spline's own
 * parameter s counts segments and does not advance evenly in distance, so BuildTable records
 * cumulative lengths and GetLocalPoint searches them to turn a length back into s. The table is
 * built by the first read that needs it and emptied by SetPoints, so even a const read can change
 * the object.
 */
#include "engine/core/curve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"

namespace engine {

namespace {
constexpr int kSamplesPerSegment = 16;

// Centripetal Catmull-Rom (Barry-Goldman): unlike the uniform kind it neither overshoots nor
// loops where control points are unevenly spaced.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    // The square root of the chord makes the spacing centripetal; the floor of 1e-4 keeps the
    // divisions below from being by zero where neighbouring points coincide.
    auto knot = [](Vec3 a, Vec3 b) { return std::max(std::sqrt(glm::length(b - a)), 1e-4f); };
    float t0 = 0.f, t1 = t0 + knot(p0, p1), t2 = t1 + knot(p1, p2), t3 = t2 + knot(p2, p3);
    float u = t1 + (t2 - t1) * t;
    Vec3 a1 = (t1 - u) / (t1 - t0) * p0 + (u - t0) / (t1 - t0) * p1;
    Vec3 a2 = (t2 - u) / (t2 - t1) * p1 + (u - t1) / (t2 - t1) * p2;
    Vec3 a3 = (t3 - u) / (t3 - t2) * p2 + (u - t2) / (t3 - t2) * p3;
    Vec3 b1 = (t2 - u) / (t2 - t0) * a1 + (u - t0) / (t2 - t0) * a2;
    Vec3 b2 = (t3 - u) / (t3 - t1) * a2 + (u - t1) / (t3 - t1) * a3;
    return (t2 - u) / (t2 - t1) * b1 + (u - t1) / (t2 - t1) * b2;
}
}  // namespace

void Curve::SetPoints(std::vector<Vec3> points, bool closed) {
    points_ = std::move(points);
    closed_ = closed;
    lengths_.clear();
}

int Curve::Segments() const {
    int n = int(points_.size());
    if (n < 2) return 0;
    return closed_ ? n : n - 1;
}

Vec3 Curve::Spline(float s) const {
    int n = int(points_.size());
    int segments = Segments();
    // The end belongs to the last segment: with 3 segments, s = 3 gives i = 2 and t = 1.
    int i = std::min(int(s), segments - 1);
    float t = s - float(i);
    auto at = [&](int k) {
        // Adding n before the second modulo handles negative k: with n = 4, k = -1 gives 3 and k =
        // 5 gives 1.
        if (closed_) return points_[size_t(((k % n) + n) % n)];
        // Open ends: mirror the neighbour so the curve leaves the end point along its first chord.
        if (k < 0) return 2.f * points_[0] - points_[1];
        if (k >= n) return 2.f * points_[size_t(n - 1)] - points_[size_t(n - 2)];
        return points_[size_t(k)];
    };
    return CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), t);
}

void Curve::BuildTable() const {
    int samples = Segments() * kSamplesPerSegment;
    lengths_.assign(size_t(samples) + 1, 0.f);
    Vec3 last = Spline(0.f);
    for (int k = 1; k <= samples; ++k) {
        Vec3 p = Spline(float(k) / kSamplesPerSegment);
        lengths_[size_t(k)] = lengths_[size_t(k - 1)] + glm::length(p - last);
        last = p;
    }
}

float Curve::Length() const {
    if (Segments() == 0) return 0.f;
    if (lengths_.empty()) BuildTable();
    return lengths_.back();
}

Vec3 Curve::GetLocalPoint(float fraction) const {
    if (points_.empty()) return vec3::zero;
    if (Segments() == 0) return points_[0];
    float total = Length();
    float target = Clamp01(fraction) * total;
    if (total <= 0.f) return points_[0];
    // First sample at or beyond the target length, then interpolate inside its step.
    auto it = std::lower_bound(lengths_.begin(), lengths_.end(), target);
    // At least 1, because a target of 0 finds sample 0, which has no step before it.
    size_t k = std::max<size_t>(1, size_t(it - lengths_.begin()));
    k = std::min(k, lengths_.size() - 1);
    float a = lengths_[k - 1], b = lengths_[k];
    float t = b > a ? (target - a) / (b - a) : 0.f;
    // With 16 samples per segment, k = 25 and t = 0.5 give s = 24.5 / 16, about 1.53: just past
    // the middle of the second segment.
    return Spline((float(k - 1) + t) / kSamplesPerSegment);
}

Vec3 Curve::GetPoint(float fraction) const {
    if (points_.empty()) return transform().position();
    return transform().TransformPoint(GetLocalPoint(fraction));
}

}  // namespace engine
