#include "engine/core/pose_player.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"

using namespace engine;

namespace {

float Pitch(const Transform& t) {
    float x = t.localEulerAngles().x;
    return x > 180.f ? x - 360.f : x;
}

class PosePlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        BuildScope scope;
        GameObject* figure = CreateObject("Figure");
        animator = figure->AddComponent<Animator>();
        player = figure->AddComponent<PosePlayer>();
        leg = &CreateObject("Leg", &figure->transform())->transform();
        leg->SetLocalPosition({0.f, 1.f, 0.f});
        player->animator = animator;
        player->joints = {leg};
        player->blendTime = 0.2f;
        // Idle: still, a slight lean. Run: a 30-degree swing and a bob, once a second.
        player->clips[0].swings = {{0, {5.f, 0.f, 0.f}}};
        PoseClip run;
        run.period = 1.f;
        run.swings = {{0, Vec3{0.f}, {30.f, 0.f, 0.f}, {0.f, 0.1f, 0.f}}};
        player->clips[1] = run;
    }

    World world;
    Animator* animator = nullptr;
    PosePlayer* player = nullptr;
    Transform* leg = nullptr;
};

// The animator's "value" picks the clip; the swing follows the sine over the cycle, scaled by the
// animator's speed, and a change of clip blends over blendTime instead of snapping.
TEST_F(PosePlayerTest, ValuePicksTheClipAndAChangeBlendsIntoIt) {
    world.Frame(0.f);
    EXPECT_EQ(player->currentClip(), 0);
    EXPECT_NEAR(Pitch(*leg), 5.f, 1e-3f);

    animator->SetInteger("value", 1);
    world.Frame(0.1f);  // half the blend, a tenth of the cycle
    float swing = 30.f * std::sin(6.2831853f * 0.1f);
    EXPECT_NEAR(Pitch(*leg), (5.f + swing) * 0.5f, 0.3f);
    world.Frame(0.15f);  // blended in, a quarter of the cycle: the swing's top
    EXPECT_NEAR(Pitch(*leg), 30.f, 1e-2f);
    EXPECT_NEAR(leg->localPosition().y, 1.1f, 1e-4f);

    animator->SetSpeed(2.f);
    world.Frame(0.25f);  // half a cycle at double speed: three quarters, the bottom
    EXPECT_NEAR(Pitch(*leg), -30.f, 1e-2f);
    EXPECT_NEAR(leg->localPosition().y, 0.9f, 1e-4f);
}

// A value without a clip brings the rest pose back, blended like any change.
TEST_F(PosePlayerTest, ValueWithoutAClipReturnsToTheRestPose) {
    world.Frame(0.f);
    animator->SetInteger("value", 7);
    world.Frame(0.1f);
    EXPECT_EQ(player->currentClip(), -1);
    EXPECT_NEAR(Pitch(*leg), 2.5f, 0.05f);
    world.Frame(0.2f);
    EXPECT_NEAR(Pitch(*leg), 0.f, 1e-3f);
    EXPECT_NEAR(leg->localPosition().y, 1.f, 1e-5f);
}

}  // namespace
