/*
 * Drives the game camera through its border animation, its look around and its return to following
 * a vehicle, and checks timing, pose and fog. The camera is a rig with a child: following and
 * looking around move and turn the rig, while the vehicle offset is applied to the child's local
 * pose. Tests start a move, run frames or seconds, and then read the transforms and the global
 * render settings.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "game/common/GameCamera.h"
#include "game/game_fixture.h"

using engine::Vec3;
using game::GameCamera;

namespace {

// The fog end and the pose offsets for the two modes differ clearly, so a check can tell which
// mode the camera ended in.
class GameCameraTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::RenderSettings::Reset();
        engine::BuildScope scope;
        rig = engine::CreateObject("Rig");
        cam = rig->AddComponent<GameCamera>();
        engine::GameObject* child = engine::CreateObject("Camera", &rig->transform());
        cam->_camera = child->AddComponent<engine::Camera>();
        cam->_vehicleOffsetPos = {0.f, 10.f, -10.f};
        cam->_vehicleOffsetRot = {45.f, 30.f, 0.f};
        cam->_borderOffsetPos = {0.f, 20.f, -20.f};
        cam->_borderOffsetRot = {40.f, 0.f, 0.f};
        cam->_normalFogEnd = 80.f;
        cam->_borderAnimFogEnd = 150.f;
        followed = engine::CreateObject("Crane");
        start = engine::CreateObject("Start");
    }
    engine::GameObject* rig = nullptr;
    GameCamera* cam = nullptr;
    engine::GameObject* followed = nullptr;
    engine::GameObject* start = nullptr;
};

TEST_F(GameCameraTest, BorderMoveCallsBackAfterOneSecondWhateverTheDistance) {
    for (float distance : {2.f, 500.f}) {
        SCOPED_TRACE(distance);
        start->transform().SetPosition({distance, 0.f, 0.f});
        rig->transform().SetPosition(Vec3{0.f});
        int frame = -1, f = 0;
        // The callback captures this iteration's locals by reference, so it has to fire before the
        // iteration ends. The same camera is used for both distances, which also shows that the
        // move can be started again.
        cam->PrepareForBorderAnimation(&start->transform(), [&] { frame = f; });
        EXPECT_TRUE(cam->followingDisabled());
        // The counter goes up after the frame has run, so a callback in the first frame would
        // record 0. The limit of 90 frames ends the loop if the callback never comes.
        for (; f < 90 && frame < 0; ++f) Frames(1);
        EXPECT_EQ(frame, 59) << "the 60th frame reaches 1 s";
        EXPECT_NEAR(rig->transform().position().x, distance, 1e-3f);
        EXPECT_NEAR(engine::RenderSettings::Current().fogEnd, 150.f, 1e-3f);
    }
}

TEST_F(GameCameraTest, ASecondLookAroundKillsTheFirstWithoutItsCallback) {
    int first = 0, second = 0, steps = 0;
    cam->LookAtBorders([&] { ++steps; }, [&] { ++first; });
    Seconds(1.f);
    // Passes no step callback, so the steps counted come from the first look's single second,
    // about 60 frames.
    cam->LookAtBorders(nullptr, [&] { ++second; });
    Seconds(7.5f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_GT(steps, 50);
    EXPECT_NEAR(rig->transform().eulerAngles().y, 89.f, 1e-2f);
    // The local yaw is the camera's, untouched by the rig's turn.
    EXPECT_NEAR(cam->GetLocalEularYAngle(), 0.f, 1e-3f);
    // The fog returns to its normal end a little after the look around has called back, so it is
    // checked separately.
    Seconds(0.4f);
    EXPECT_NEAR(engine::RenderSettings::Current().fogEnd, 80.f, 1e-3f);
}

TEST_F(GameCameraTest, VehicleOffsetAfterALookAroundTurnsBackWhileFollowing) {
    cam->SetFollowTransform(&followed->transform());
    cam->PrepareForBorderAnimation(&start->transform(), nullptr);
    // Both callbacks may be null. By the end of this look the rig is turned well away from its
    // starting rotation, which gives the return something to undo.
    cam->LookAtBorders(nullptr, nullptr);
    Seconds(7.5f);
    followed->transform().SetPosition({3.f, 0.f, 4.f});
    cam->SetVehicleOffset();
    EXPECT_FALSE(cam->followingDisabled());
    Frames(1);
    // The position is compared exactly: following places the rig on the vehicle within one frame
    // and doesn't ease towards it.
    EXPECT_EQ(rig->transform().position(), (Vec3{3.f, 0.f, 4.f}));
    Seconds(0.3f);
    // The rig must turn back to no rotation, since the child's offset is relative to it and a
    // turned rig would swing the camera to the vehicle's side. This is done within 0.3 s, while
    // the child's own pose is given longer.
    EXPECT_NEAR(engine::Angle(rig->transform().rotation(), engine::kIdentity), 0.f, 0.1f);
    Seconds(0.8f);
    EXPECT_NEAR(cam->GetLocalEularYAngle(), 30.f, 1e-2f);
    EXPECT_NEAR(glm::length(cam->_camera->transform().localPosition() - Vec3{0.f, 10.f, -10.f}), 0.f, 1e-3f);
}

TEST_F(GameCameraTest, ASecondCameraDestroysItself) {
    engine::GameObject* other = engine::CreateObject("Rig2");
    auto* second = other->AddComponent<GameCamera>();
    // No frame runs before the checks, so the second camera has to give way as it is created,
    // leaving the one from SetUp as the instance.
    EXPECT_EQ(GameCamera::Instance.Get(), cam);
    EXPECT_FALSE(second->Alive());
}

}  // namespace
