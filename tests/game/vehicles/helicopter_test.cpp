#include <gtest/gtest.h>

#include <cmath>

#include "game/vehicles/proving_fixture.h"

using engine::Vec3;

namespace {

class HelicopterTest : public gametest::ProvingTest {};

// Every physics step the helicopter closes a fifth of the gap to 15 above the ground under it; over
// a pit deeper than its 50-unit ray it keeps its height. The rotors turn 100 degrees a second.
TEST_F(HelicopterTest, ClimbsAFifthOfTheGapAboveARiseAndKeepsItsHeightOverADeepPit) {
    {
        engine::BuildScope scope;
        Ground({0.f, 0.f, 0.f}, {20.f, 2.f, 20.f}, 6.f);     // a rise, top at 6
        Ground({40.f, 0.f, 0.f}, {20.f, 2.f, 20.f}, -60.f);  // a pit floor out of reach
    }
    auto* rise = MakeHelicopter({0.f, 10.f, 0.f});
    auto* pit = MakeHelicopter({40.f, 10.f, 0.f});
    Frames(1, 0.f);
    float y = 10.f;
    for (int step = 0; step < 5; ++step) {
        Steps(1);
        y += (6.f + 15.f - y) * 0.2f;
        EXPECT_NEAR(rise->rBody->position().y, y, 1e-3f) << step;
        EXPECT_NEAR(pit->rBody->position().y, 10.f, 1e-4f) << step;
    }
    EXPECT_NEAR(rise->rHit.point.y, 6.f, 1e-3f);
    Steps(45);
    EXPECT_NEAR(rise->rBody->position().y, 21.f, 1e-3f);
    EXPECT_NEAR(pit->rBody->position().y, 10.f, 1e-4f);
    // 50 steps of 0.02 s at 100 degrees a second.
    EXPECT_NEAR(engine::Angle(rise->rotorBig->localRotation(), engine::kIdentity), 100.f, 0.1f);
    EXPECT_NEAR(engine::Angle(rise->rotorSmall->localRotation(), engine::kIdentity), 100.f, 0.1f);
    EXPECT_NEAR(rise->rotorBig->localRotation().y, std::sin(50.f * 3.14159265f / 180.f), 1e-3f) << "about up";
}

// Up raises the magnet, down lowers it, 0.03 a frame within 0..1; with both held only up counts.
// The magnet follows by a short tween towards its point at full extension.
TEST_F(HelicopterTest, ArrowKeysMoveTheMagnetAndUpWinsWhenBothAreHeld) {
    auto* h = MakeHelicopter({0.f, 10.f, 0.f});
    Frames(1);
    auto hold = [&](bool up, bool down, int frames) {
        for (int i = 0; i < frames; ++i) {
            engine::RawInput raw;
            raw.keys[int(engine::Key::Up)] = up;
            raw.keys[int(engine::Key::Down)] = down;
            engine::Input::Feed(raw);
            h->UpdateState(Vec3{0.f});
            engine::World::Current().Frame(engine::World::kHeadlessFrameTime);
        }
    };
    hold(false, true, 10);
    EXPECT_NEAR(h->magnetNormalizedHeight, 0.3f, 1e-4f);
    hold(true, true, 4);
    EXPECT_NEAR(h->magnetNormalizedHeight, 0.18f, 1e-4f);
    hold(true, false, 20);
    EXPECT_EQ(h->magnetNormalizedHeight, 0.f);
    hold(false, true, 40);
    EXPECT_EQ(h->magnetNormalizedHeight, 1.f);
    hold(false, false, 20);
    EXPECT_NEAR(h->magnetTrans->localPosition().y, -10.f, 1e-3f);
    // The line runs from the holder to the magnet.
    EXPECT_NEAR(h->magnetLine->GetPosition(1).y, h->magnetTrans->position().y, 1e-3f);
    EXPECT_NEAR(h->magnetLine->GetPosition(0).y, h->holder->position().y, 1e-3f);
}

// Speed pitches the body and the holder, turning rolls the body, by 5 % of the rest each frame.
TEST_F(HelicopterTest, DriftTiltsFollowSpeedAndTurnByAFixedShareEachFrame) {
    auto* h = MakeHelicopter({0.f, 10.f, 0.f});
    Frames(1);
    h->rBody->SetVelocity({0.f, 0.f, 10.f});
    h->Steer({1.f, 0.f, 0.f});  // a hard right: the turning angle is clamped to 10 degrees
    EXPECT_NEAR(h->child->localEulerAngles().x, 7.f * 0.05f, 0.02f);
    EXPECT_NEAR(h->child->localEulerAngles().z, 30.f * 0.05f, 0.05f);
    EXPECT_NEAR(h->holder->localEulerAngles().x, 3.5f * 0.05f, 0.02f);
    for (int i = 0; i < 200; ++i) h->Steer({1.f, 0.f, 0.f});
    EXPECT_NEAR(h->child->localEulerAngles().x, 7.f, 0.05f);
}

}  // namespace
