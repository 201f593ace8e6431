#include "engine/render/shadow_fit.h"

namespace engine {

namespace {
// Points on a face count as inside: float rounding must not drop a corner the two share.
constexpr float kSlack = 1e-3f;

struct Plane {
    Vec3 n;
    Vec3 p;
    float Distance(Vec3 q) const { return glm::dot(n, q - p); }
};
}  // namespace

LightBox FitSliceToReceivers(const Vec3 (&c)[8], const Bounds& box, const Mat4& lightView) {
    // The slice's six faces, their normals turned inwards.
    static constexpr int kFaces[6][3] = {{0, 1, 2}, {4, 5, 6}, {0, 2, 4}, {1, 3, 5}, {0, 1, 4}, {2, 3, 6}};
    static constexpr int kEdges[12][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {4, 5}, {5, 7},
                                          {7, 6}, {6, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    Vec3 middle{0.f};
    for (const Vec3& p : c) middle += p * 0.125f;
    Plane planes[6];
    for (int f = 0; f < 6; ++f) {
        const Vec3& a = c[kFaces[f][0]];
        Vec3 n = glm::cross(c[kFaces[f][1]] - a, c[kFaces[f][2]] - a);
        float len = glm::length(n);
        n = len > 0.f ? n / len : Vec3{0.f};
        if (glm::dot(n, middle - a) < 0.f) n = -n;
        planes[f] = {n, a};
    }
    auto inSlice = [&](Vec3 p) {
        for (const Plane& pl : planes)
            if (pl.Distance(p) < -kSlack) return false;
        return true;
    };

    const Bounds grown{box.center, box.extents + Vec3{kSlack}};
    LightBox out;
    auto add = [&](Vec3 p) { out.Add(Vec3(lightView * Vec4(p, 1.f))); };
    // The meeting of two convex volumes is spanned by the corners of each inside the other and
    // by where the edges of each cross the faces of the other.
    for (const Vec3& p : c)
        if (grown.Contains(p)) add(p);
    for (const auto& e : kEdges) {
        Vec3 a = c[e[0]], b = c[e[1]];
        for (int k = 0; k < 3; ++k)
            for (float v : {box.center[k] - box.extents[k], box.center[k] + box.extents[k]}) {
                float da = a[k] - v, db = b[k] - v;
                if (da * db > 0.f || da == db) continue;
                Vec3 p = a + (b - a) * (da / (da - db));
                if (grown.Contains(p)) add(p);
            }
    }
    Vec3 lo = box.Min(), hi = box.Max();
    Vec3 corners[8];
    for (int i = 0; i < 8; ++i)
        corners[i] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    for (const Vec3& p : corners)
        if (inSlice(p)) add(p);
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4}) {
            if (i & bit) continue;
            Vec3 a = corners[i], b = corners[i | bit];
            for (const Plane& pl : planes) {
                float da = pl.Distance(a), db = pl.Distance(b);
                if (da * db > 0.f || da == db) continue;
                Vec3 p = a + (b - a) * (da / (da - db));
                if (inSlice(p)) add(p);
            }
        }
    return out;
}

}  // namespace engine
