// Camera projections need no GL: only the transform and the screen size.
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(1280, 720); }
    void TearDown() override { Screen::SetSize(1280, 720); }
    Camera* MakeCamera(Vec3 pos, Vec3 euler) {
        auto* go = CreateObject("Camera");
        go->transform().SetPosition(pos);
        go->transform().SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
    World world_;
};

void ExpectNear(Vec3 a, Vec3 b, float tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST_F(CameraTest, ScreenPointAtDepthFiftyAndBackRoundTrip) {
    Camera* cam = MakeCamera({3.f, 20.f, -12.f}, {35.f, 20.f, 0.f});
    const Vec2 points[] = {{640, 360}, {0, 0}, {1280, 720}, {100, 650}, {1200, 40}};
    for (Vec2 p : points) {
        Vec3 world = cam->ScreenToWorldPoint({p.x, p.y, 50.f});
        // The point lies 50 units in front of the camera, along its forward axis.
        EXPECT_NEAR(glm::dot(world - cam->transform().position(), cam->transform().forward()), 50.f, 1e-3f);
        ExpectNear(cam->WorldToScreenPoint(world), {p.x, p.y, 50.f}, 2e-2f, "screen round trip");
        Vec3 vp = cam->WorldToViewportPoint(world);
        ExpectNear(vp, {p.x / 1280.f, p.y / 720.f, 50.f}, 1e-4f, "viewport");
    }
    // The screen centre is straight ahead.
    ExpectNear(cam->ScreenToWorldPoint({640.f, 360.f, 50.f}),
               cam->transform().position() + cam->transform().forward() * 50.f, 1e-3f, "centre");
}

TEST_F(CameraTest, ViewportFollowsTheFieldOfViewAndAspect) {
    Camera* cam = MakeCamera({0.f, 0.f, 0.f}, {0.f, 0.f, 0.f});
    cam->fieldOfView = 90.f;  // the top edge is at 45 degrees
    ExpectNear(cam->WorldToViewportPoint({0.f, 10.f, 10.f}), {0.5f, 1.f, 10.f}, 1e-4f, "top edge");
    ExpectNear(cam->WorldToViewportPoint({10.f * 1280.f / 720.f, 0.f, 10.f}), {1.f, 0.5f, 10.f}, 1e-4f,
               "right edge");
    // +x is to the right and +y up on the screen; behind the camera the distance is negative.
    EXPECT_GT(cam->WorldToViewportPoint({1.f, 0.f, 5.f}).x, 0.5f);
    EXPECT_GT(cam->WorldToViewportPoint({0.f, 1.f, 5.f}).y, 0.5f);
    EXPECT_LT(cam->WorldToViewportPoint({0.f, 0.f, -5.f}).z, 0.f);
    // A resized screen changes the projection.
    Screen::SetSize(720, 720);
    ExpectNear(cam->WorldToViewportPoint({10.f, 0.f, 10.f}), {1.f, 0.5f, 10.f}, 1e-4f, "square screen");
}

TEST_F(CameraTest, MainCameraIsTheEnabledOneWithTheHighestDepth) {
    Camera* a = MakeCamera({0, 0, 0}, {0, 0, 0});
    Camera* b = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(Camera::Main(), a);
    b->depth = 1.f;
    EXPECT_EQ(Camera::Main(), b);
    b->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), a);
    a->gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
