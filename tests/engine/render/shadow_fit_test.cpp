// The still shadow map's volume, fitted to where a view slice meets what takes shadows: checked
// against points sampled through both volumes.
#include "engine/render/shadow_fit.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A view from 20 m up looking down at 45 degrees, shadowed out to 60 m.
struct Slice {
    Vec3 pos{0.f, 20.f, 0.f};
    Vec3 fwd = glm::normalize(Vec3{0.f, -1.f, 1.f});
    Vec3 right{-1.f, 0.f, 0.f};
    Vec3 up = glm::cross(right, fwd);
    float nearD = 0.3f, farD = 60.f, tanHalf = std::tan(glm::radians(25.f)), aspect = 16.f / 9.f;

    void Corners(Vec3 (&out)[8]) const {
        int n = 0;
        for (float d : {nearD, farD})
            for (float sy : {-1.f, 1.f})
                for (float sx : {-1.f, 1.f})
                    out[n++] = pos + fwd * d + right * (tanHalf * d * aspect * sx) + up * (tanHalf * d * sy);
    }
    Vec3 At(float u, float v, float w) const {
        float d = nearD + (farD - nearD) * w;
        return pos + fwd * d + right * (tanHalf * d * aspect * (2.f * u - 1.f)) +
               up * (tanHalf * d * (2.f * v - 1.f));
    }
    bool Holds(Vec3 p) const {
        Vec3 q = p - pos;
        float d = glm::dot(q, fwd);
        return d >= nearD && d <= farD && std::fabs(glm::dot(q, right)) <= tanHalf * d * aspect + 1e-4f &&
               std::fabs(glm::dot(q, up)) <= tanHalf * d + 1e-4f;
    }
};

TEST(ShadowFit, CoversWhereTheSliceMeetsTheReceiversAndNoMore) {
    Slice slice;
    Vec3 corners[8];
    slice.Corners(corners);
    Mat4 lightView = glm::lookAt(Vec3{0.f}, glm::normalize(Vec3{0.3f, -0.8f, 0.5f}), Vec3{0.f, 1.f, 0.f});
    struct Case {
        std::string name;
        Bounds receivers;
    };
    const Case cases[] = {
        {"a box around the whole slice", {{0.f, 0.f, 0.f}, {500.f, 500.f, 500.f}}},
        {"the ground as a thin slab", {{0.f, -0.1f, 0.f}, {1000.f, 0.1f, 1000.f}}},
        {"ground and what stands on it",
         Bounds::FromMinMax({-1000.f, -0.2f, -1000.f}, {1000.f, 6.f, 1000.f})},
        {"a small box wholly inside", {{0.f, 5.f, 20.f}, {1.f, 1.f, 1.f}}},
        {"a box through one side only", Bounds::FromMinMax({-100.f, -10.f, 30.f}, {5.f, 3.f, 34.f})},
        {"a box beside the slice", {{300.f, 0.f, 0.f}, {10.f, 10.f, 10.f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LightBox fit = FitSliceToReceivers(corners, c.receivers, lightView);
        // Points of both volumes, sampled through each of them.
        LightBox sampled;
        constexpr int kSteps = 40, kDepthSteps = 2000;  // finely along the view, for thin receivers
        auto sample = [&](Vec3 p) {
            if (c.receivers.Contains(p) && slice.Holds(p)) sampled.Add(Vec3(lightView * Vec4(p, 1.f)));
        };
        for (int i = 0; i <= kSteps; ++i)
            for (int j = 0; j <= kSteps; ++j) {
                float u = float(i) / kSteps, v = float(j) / kSteps;
                for (int k = 0; k <= kDepthSteps; ++k) sample(slice.At(u, v, float(k) / kDepthSteps));
                for (int k = 0; k <= kSteps; ++k)
                    sample(c.receivers.Min() + c.receivers.Size() * Vec3{u, v, float(k) / kSteps});
            }
        if (sampled.empty()) {
            EXPECT_TRUE(fit.empty());
            continue;
        }
        ASSERT_FALSE(fit.empty());
        // Every sampled point is inside the fit, and the fit reaches no further than the grid's step.
        for (int a = 0; a < 3; ++a) {
            EXPECT_LE(fit.min[a], sampled.min[a] + 1e-3f) << "axis " << a;
            EXPECT_GE(fit.max[a], sampled.max[a] - 1e-3f) << "axis " << a;
            EXPECT_GT(fit.min[a], sampled.min[a] - 2.f) << "axis " << a;
            EXPECT_LT(fit.max[a], sampled.max[a] + 2.f) << "axis " << a;
        }
    }
}

}  // namespace
