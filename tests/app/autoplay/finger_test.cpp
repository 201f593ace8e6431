#include "app/autoplay/finger.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "game/input/GroundDrag.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// The finger the pilot puts down reads, through the vehicles' own drag mapping and the crane's turn
// by the camera's yaw, as the drive it asked for; a long drive reads as full throttle that way.
TEST(Finger, PlacedSoThatTheCraneReadsTheDriveAskedFor) {
    engine::Screen::SetSize(1280, 720);
    engine::World world;
    engine::Camera* camera = nullptr;
    {
        engine::BuildScope scope;
        camera = engine::CreateObject("InputCamera")->AddComponent<engine::Camera>();
        camera->fieldOfView = 20.f;
        camera->transform().SetPosition({0.f, 16.f, -14.f});
        camera->transform().SetEulerAngles({48.f, 0.f, 0.f});
    }
    const struct {
        Vec3 drive;
        float yaw;
        Vec2 anchor;
        Vec3 reads;  // in world axes, after the crane's turn
    } cases[] = {
        {{0.f, 0.f, 0.5f}, 0.f, {640.f, 216.f}, {0.f, 0.f, 0.5f}},
        {{-0.3f, 0.f, 0.4f}, 0.f, {300.f, 400.f}, {-0.3f, 0.f, 0.4f}},
        {{0.6f, 0.f, 0.f}, 90.f, {640.f, 216.f}, {0.6f, 0.f, 0.f}},
        {{0.f, 0.f, -5.f}, 0.f, {640.f, 216.f}, {0.f, 0.f, -1.f}},
        {{3.f, 0.f, 4.f}, -30.f, {800.f, 300.f}, {0.6f, 0.f, 0.8f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "drive " << c.drive.x << "," << c.drive.z << " yaw " << c.yaw);
        auto at = autoplay::FingerFor(*camera, c.anchor, c.drive, c.yaw);
        ASSERT_TRUE(at.has_value());
        Vec3 start = game::GroundPointUnder(*camera, {c.anchor.x, c.anchor.y, 0.f});
        Vec3 delta = game::GroundDragDelta(start, game::GroundPointUnder(*camera, {at->x, at->y, 0.f}));
        Vec3 reads = engine::AngleAxis(c.yaw, engine::vec3::up) * delta;
        EXPECT_NEAR(reads.x, c.reads.x, 1e-3f);
        EXPECT_NEAR(reads.z, c.reads.z, 1e-3f);
    }
}

TEST(Finger, ThePlayersOwnTouchOrKeyIsTold) {
    engine::RawInput none, touch, key;
    touch.touchDown = true;
    key.keys[int(engine::Key::Space)] = true;
    EXPECT_FALSE(autoplay::PlayerTouched(none));
    EXPECT_TRUE(autoplay::PlayerTouched(touch));
    EXPECT_TRUE(autoplay::PlayerTouched(key));
}

}  // namespace
