#include <gtest/gtest.h>

#include <cmath>

#include "game/vehicles/vehicle_fixture.h"

using engine::Vec3;
using WheelBase = game::VehicleController::WheelBase;

namespace {

class CraneControllerTest : public gametest::VehicleTest {};

// The drag is turned by the game camera's yaw: with the view turned 90 degrees, dragging towards
// the top of the screen (+z) drives towards +x.
TEST_F(CraneControllerTest, DragIsTurnedByTheCameraYaw) {
    struct Case {
        float yaw;
        Vec3 drag;
        float heading;
    };
    const Case cases[] = {
        {90.f, {0.f, 0.f, 1.f}, 90.f}, {0.f, {1.f, 0.f, 0.f}, 90.f}, {-90.f, {0.f, 0.f, 1.f}, -90.f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.yaw);
        SetCameraYaw(k.yaw);
        auto c = MakeCrane();
        Drive(c, k.drag, 60);
        EXPECT_NEAR(Heading(c), k.heading, 0.5f);
        Vec3 v = c.body->velocity();
        EXPECT_NEAR(std::atan2(v.x, v.z) * 57.29578f, k.heading, 1.f);
        EXPECT_GT(engine::Magnitude(v), 1.f);
        engine::Destroy(c.vehicle);
        Frames(1);
    }
}

// The turning rate ramps from 0 towards 8 rad/s by clamp(dt * 10) of the rest each frame; the heading
// moves by at most dt * rate per frame.
TEST_F(CraneControllerTest, SteeringRateRampsAndLimitsTheTurnAt60Fps) {
    auto c = MakeCrane();
    const float dt = engine::World::kHeadlessFrameTime;
    float rate = 0.f, heading = 0.f;
    for (int frame = 0; frame < 4; ++frame) {
        c.controller->UpdateState({-1.f, 0.f, 0.f});  // a hard left, far beyond one frame's turn
        rate += (8.f - rate) * dt * 10.f;
        heading -= dt * rate * 57.29578f;
        EXPECT_NEAR(c.controller->rotationStep, rate, 1e-4f) << frame;
        EXPECT_NEAR(Heading(c), heading, 1e-2f) << frame;
        EXPECT_LT(c.controller->angleSigned, 0.f) << "left is negative";
        Frames(1);
    }
    Drive(c, {-1.f, 0.f, 0.f}, 120);
    EXPECT_NEAR(c.controller->rotationStep, 8.f, 1e-3f);
    EXPECT_NEAR(Heading(c), -90.f, 0.1f);
}

// Without input 15 % of the speed goes every frame; the heading stays, and an unsubscribe stops dead.
TEST_F(CraneControllerTest, VelocityIsDampedEveryFrameAndTheEndStopsDead) {
    auto c = MakeCrane();
    Drive(c, {0.f, 0.f, 1.f}, 90);
    float top = engine::Magnitude(c.body->velocity());
    EXPECT_GT(top, 5.f);
    for (int frame = 0; frame < 5; ++frame) {
        float before = engine::Magnitude(c.body->velocity());
        Drive(c, Vec3{0.f}, 1);
        EXPECT_NEAR(engine::Magnitude(c.body->velocity()), before * 0.85f, before * 1e-3f) << frame;
    }
    EXPECT_NEAR(Heading(c), 0.f, 1e-3f);
    c.body->SetVelocity({0.f, 0.f, 6.f});
    c.input->OnUnsubscribe();
    EXPECT_EQ(c.body->velocity(), Vec3{0.f});
}

// Each up plays the brake once: the tilt when at 5 m/s or more, the magnet pivot's return always.
TEST_F(CraneControllerTest, BrakePlaysOncePerReleaseAndTiltsOnlyFromFiveMetresASecond) {
    auto c = MakeCrane();
    Frames(2);  // the first frame wires the handler's events
    for (float speed : {4.9f, 6.f}) {
        SCOPED_TRACE(speed);
        c.trChild->SetLocalRotation(engine::kIdentity);
        c.pivot->SetLocalEulerAngles({0.f, 0.f, 12.f});
        c.body->SetVelocity({0.f, 0.f, speed});
        c.input->OnMouseButtonUp();
        EXPECT_TRUE(c.controller->carBreakAnim);
        c.controller->UpdateState(Vec3{0.f});
        EXPECT_FALSE(c.controller->carBreakAnim);
        float peak = 0.f;
        for (int i = 0; i < 30; ++i) {
            Drive(c, Vec3{0.f}, 1);
            float x = c.trChild->localEulerAngles().x;
            peak = std::max(peak, x > 180.f ? x - 360.f : x);
        }
        EXPECT_NEAR(c.pivot->localEulerAngles().z, 0.f, 1e-2f) << "pivot back at rest after 0.3 s";
        EXPECT_NEAR(peak, speed >= 5.f ? 5.f : 0.f, 0.05f);
        Drive(c, Vec3{0.f}, 40);
        EXPECT_NEAR(c.trChild->localEulerAngles().x, 0.f, 1e-2f) << "back over 0.5 s with the curve";
        // Nothing more without another up.
        c.pivot->SetLocalEulerAngles({0.f, 0.f, 12.f});
        Drive(c, Vec3{0.f}, 30);
        EXPECT_NEAR(c.pivot->localEulerAngles().z, 12.f, 1e-3f);
    }
}

// While driving from 5 m/s the body leans back to -5 degrees and the magnet's pivot to 20 degrees
// about its forward axis, each a sixth of the way a frame; slower, the body levels out and the
// pivot is left where it is.
TEST_F(CraneControllerTest, AccelerationTiltsTheBodyAndLeansThePivotOnlyFromFiveMetresASecond) {
    auto signedDeg = [](float d) { return d > 180.f ? d - 360.f : d; };
    struct Case {
        float speed, firstTilt, tilt, pivot;
    };
    const Case cases[] = {{6.f, -5.f / 6.f, -5.f, 20.f}, {4.9f, -3.f * 5.f / 6.f, 0.f, 12.f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.speed);
        auto c = MakeCrane();
        c.trChild->SetLocalEulerAngles({k.speed >= 5.f ? 0.f : -3.f, 0.f, 0.f});
        c.pivot->SetLocalEulerAngles({0.f, 0.f, 12.f});
        for (int frame = 0; frame < 60; ++frame) {
            c.body->SetVelocity({0.f, 0.f, k.speed});
            Drive(c, {0.f, 0.f, 1.f}, 1);
            if (frame == 0) {
                EXPECT_NEAR(signedDeg(c.trChild->localEulerAngles().x), k.firstTilt, 0.02f);
            }
        }
        EXPECT_NEAR(signedDeg(c.trChild->localEulerAngles().x), k.tilt, 0.01f);
        EXPECT_NEAR(c.pivot->localEulerAngles().z, k.pivot, 0.01f);
        engine::Destroy(c.vehicle);
        Frames(1);
    }
}

// Straightening starts one swing-back of the magnet: to -|tilt|, to +|tilt| / 2, to rest, 0.3 s each.
TEST_F(CraneControllerTest, MagnetSwingsBackOncePerStraightening) {
    auto c = MakeCrane();
    for (float tilt : {15.f, 345.f}) {
        SCOPED_TRACE(tilt);
        c.magnet->SetLocalEulerAngles({tilt, 0.f, 0.f});
        c.controller->magnetXAnim = false;
        c.controller->UpdateState(Vec3{0.f});
        EXPECT_TRUE(c.controller->magnetXAnim);
        auto x = [&] {
            float e = c.magnet->localEulerAngles().x;
            return e > 180.f ? e - 360.f : e;
        };
        const float expected[] = {-15.f, 7.5f, 0.f};
        for (float e : expected) {
            Seconds(0.3f);
            EXPECT_NEAR(x(), e, 0.3f);
        }
    }
    // Turning leans the magnet by the turn's angle, at most 20 degrees.
    for (int i = 0; i < 60; ++i) {
        c.controller->UpdateState(engine::AngleAxis(30.f, engine::vec3::up) *
                                  c.vehicle->transform().forward());
        Frames(1);
    }
    EXPECT_FALSE(c.controller->magnetXAnim);
    EXPECT_NEAR(c.controller->angleSigned, 30.f, 0.5f);
    EXPECT_NEAR(c.magnet->localEulerAngles().x, 20.f, 0.5f);
}

// The front wheels follow five times the steering angle, held at 30 degrees either way.
TEST_F(CraneControllerTest, WheelsSteerUpToTheThirtyDegreeLock) {
    for (float side : {1.f, -1.f}) {
        SCOPED_TRACE(side);
        auto c = MakeCrane();
        c.controller->UpdateState({side * 0.2f, 0.f, 1.f});  // about 11 degrees off the heading
        float first = c.controller->angleSigned * 5.f * 0.2f;
        EXPECT_NEAR(c.controller->wheelSteer.y, first, 1e-3f);
        Drive(c, {side, 0.f, 0.2f}, 5);
        EXPECT_NEAR(engine::Magnitude(c.controller->wheelSteer), 30.f, 1e-3f);
        EXPECT_NEAR(c.controller->wheelF1->localRotation().y, engine::Euler(0.f, side * 30.f, 0.f).y, 1e-4f);
        engine::Destroy(c.vehicle);
        Frames(1);
    }
}

// Tracks scroll with the drag, not the speed, and wrap to 0 only past 50 either way.
TEST_F(CraneControllerTest, TrackOffsetWrapsOnlyPastFifty) {
    auto c = MakeCrane(WheelBase::caterpillar);
    const float step = engine::World::kHeadlessFrameTime * 60.f / 20.f;  // full drag, moveSpeed 60
    for (int side : {1, -1}) {
        SCOPED_TRACE(side);
        c.controller->wheelVisualRotateSide = side;
        float start = float(side) * (50.f - step * 1.5f);
        c.controller->wheelMaterial->SetTextureOffset({0.25f, start});
        c.controller->UpdateState({0.f, 0.f, 1.f});
        EXPECT_NEAR(c.controller->wheelMaterial->textureOffset().y, start + float(side) * step, 1e-4f);
        c.controller->UpdateState({0.f, 0.f, 1.f});
        EXPECT_EQ(c.controller->wheelMaterial->textureOffset(), (engine::Vec2{0.25f, 0.f}));
    }
    c.controller->UpdateState(Vec3{0.f});
    EXPECT_EQ(c.controller->wheelMaterial->textureOffset().y, 0.f) << "stops with the finger";
}

// In the shredder zone the upper body faces the zone while the chassis drives on; leaving releases it.
TEST_F(CraneControllerTest, UpperBodyFacesThePressWhileInTheZone) {
    auto c = MakeCrane();
    engine::GameObject* press = nullptr;
    {
        engine::BuildScope scope;
        press = engine::CreateObject("Zone");
        press->transform().SetPosition({10.f, 0.f, 2.f});
    }
    c.controller->PressTriggerEnter(&press->transform());
    Drive(c, {0.f, 0.f, 1.f}, 90);
    engine::Vec3 toPress = press->transform().position() - c.upper->position();
    toPress.y = 0.f;
    EXPECT_LT(engine::Angle(c.upper->forward(), toPress), 3.f);
    EXPECT_NEAR(Heading(c), 0.f, 1e-3f);
    c.controller->PressTriggerExit();
    Drive(c, {0.f, 0.f, 1.f}, 120);
    EXPECT_LT(engine::Angle(c.upper->forward(), c.vehicle->transform().forward()), 1.f);
}

}  // namespace
