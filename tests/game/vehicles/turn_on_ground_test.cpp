// Every vehicle and the walking driver turn on the ground about world up, whatever way the drag
// points, a drag straight behind included: none of them rears up or rolls.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/animator.h"
#include "game/input/HumanInputHandler.h"
#include "game/vehicles/GroundTurn.h"
#include "game/vehicles/HumanControl.h"
#include "game/vehicles/proving_fixture.h"
#include "game/vehicles/vehicle_fixture.h"

using engine::Vec3;

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

// Drag angles from the heading, degrees; positive is to the right seen from above.
constexpr double kDragAngles[] = {0.0, 30.0, -90.0, 135.0, 179.0, 179.99, 180.0, -179.99, -180.0};

// Sine goes to x and cosine to z, so 0 is +z and 30 gives about (0.5, 0, 0.866). The snap catches
// only rounding noise: the sine of 180 comes out near 1e-16 and becomes 0, while 179.99 keeps its
// 0.00017 and stays a drag slightly to the right.
Vec3 DragAt(double degrees) {
    double r = degrees * kDegToRad;
    // Straight behind is exactly behind, as a drag on whole pixels gives it.
    double x = std::fabs(std::sin(r)) < 1e-9 ? 0.0 : std::sin(r);
    return {float(x), 0.f, float(std::cos(r))};
}

float HeadingOf(const engine::Transform& t) {
    Vec3 f = t.forward();
    return std::atan2(f.x, f.z) * 57.29578f;
}

// Measures across the wrap at 180: for 179.9 and -179.9 the plain difference is 359.8, and the
// result is 0.2.
float AngleGap(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.f);
    return std::min(d, 360.f - d);
}

// Makes a fresh vehicle heading +z and returns its turning object; `step` drives it one frame.
void ExpectFlatTurns(const std::function<engine::Transform*()>& make,
                     const std::function<void(engine::Transform&, Vec3)>& step) {
    for (double degrees : kDragAngles) {
        SCOPED_TRACE(degrees);
        // Each angle gets its own object, so neither heading nor speed carries over from the angle
        // before.
        engine::Transform* t = make();
        Vec3 drag = DragAt(degrees);
        float lowest = 1.f;
        float firstTurn = 0.f;
        for (int frame = 0; frame < 90; ++frame) {
            step(*t, drag);
            // Sampled after the fourth step, while a large turn should still be under way, so its
            // sign tells which side the turn went to.
            if (frame == 3) firstTurn = HeadingOf(*t);
            // The dot product is the cosine of the tilt, and the minimum keeps the worst frame.
            // The 0.9999 limit below allows about 0.8 degrees, so a brief tip fails even if the
            // vehicle ends upright.
            lowest = std::min(lowest, glm::dot(t->up(), engine::vec3::up));
            EXPECT_NEAR(t->forward().y, 0.f, 1e-4f) << "frame " << frame;
        }
        EXPECT_GT(lowest, 0.9999f) << "tipped";
        // Straight behind turns to the right, as its signed angle reads +180.
        float wanted = std::fabs(std::fabs(degrees) - 180.0) < 1e-9 ? 180.f : float(degrees);
        EXPECT_LT(AngleGap(HeadingOf(*t), wanted), 0.5f) << "heads " << HeadingOf(*t);
        // The final heading cannot tell the sides apart near 180, since 179.99 and -179.99 are
        // only 0.02 degrees apart; the early sample can. -180 counts as a right turn, but -179.99
        // must go left. An angle of 0 has no side and is skipped.
        if (std::fabs(degrees) > 1.0) {
            EXPECT_GT(firstTurn * float(wanted > 0.f ? 1.f : -1.f), 0.f) << "turns the short way";
        }
        // The pointer is dead from here on. A frame runs before the next angle builds its vehicle
        // at the same spot.
        engine::Destroy(&t->gameObject());
        engine::World::Current().Frame(engine::World::kHeadlessFrameTime);
    }
}

TEST(TurnOnGround, TurnsAboutUpByAtMostTheStepAndReadsBothFlat) {
    struct Case {
        Vec3 forward, target;
        float maxRadians;
        Vec3 expected;
    };
    const float s = std::sqrt(0.5f);
    // The first limit, 10 radians, is far more than the quarter turn needed, so the result must
    // stop at the target and not overshoot. The next two allow an eighth of a turn, which gives s
    // on both axes. The fifth is the fourth with heights added, and must give the same answer once
    // they are dropped.
    const Case cases[] = {
        {{0.f, 0.f, 1.f}, {1.f, 0.f, 0.f}, 10.f, {1.f, 0.f, 0.f}},
        {{0.f, 0.f, 1.f}, {1.f, 0.f, 0.f}, 0.78539816f, {s, 0.f, s}},
        {{0.f, 0.f, 1.f}, {-1.f, 0.f, 0.f}, 0.78539816f, {-s, 0.f, s}},
        {{0.f, 0.f, 1.f}, {0.f, 0.f, -1.f}, 1.57079633f, {1.f, 0.f, 0.f}},  // behind: to the right
        {{0.f, 0.3f, 1.f}, {0.f, -5.f, -2.f}, 1.57079633f, {1.f, 0.f, 0.f}},
        {{0.f, 0.f, 1.f}, {0.f, 3.f, 0.f}, 1.f, {0.f, 0.f, 1.f}},  // nothing flat to turn to
    };
    for (const Case& c : cases) {
        Vec3 got = game::TurnOnGround(c.forward, c.target, c.maxRadians);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(got.y, 0.f, 1e-7f);
        EXPECT_NEAR(got.z, c.expected.z, 1e-5f);
    }
}

class CraneTurnTest : public gametest::VehicleTest {};

TEST_F(CraneTurnTest, TheCraneTurnsOnTheGroundForEveryDragAngle) {
    // Lives outside both lambdas because the first replaces it for each angle and the second
    // drives whichever crane is current. The fixture's camera is given no yaw, so headings can be
    // compared with the drag directly.
    TestCrane crane;
    ExpectFlatTurns(
        [&] {
            crane = MakeCrane();
            Frames(1);
            return &crane.vehicle->transform();
        },
        [&](engine::Transform&, Vec3 drag) { Drive(crane, drag, 1); });
}

class ProvingTurnTest : public gametest::ProvingTest {};

TEST_F(ProvingTurnTest, TheDiggerHelicopterAndWalkingDriverTurnOnTheGroundForEveryDragAngle) {
    {
        // Nests with the angle traced inside ExpectFlatTurns, so a failure names both the vehicle
        // and the drag.
        SCOPED_TRACE("digger");
        game::DiggerController* digger = nullptr;
        ExpectFlatTurns(
            [&] {
                digger = MakeDigger(Vec3{0.f});
                Frames(1);
                return &digger->transform();
            },
            [&](engine::Transform&, Vec3 drag) {
                // Goes straight to the controller, without the input handler, and is repeated
                // before each frame.
                digger->UpdateState(drag);
                Frames(1);
            });
    }
    {
        SCOPED_TRACE("helicopter");
        game::HelicopterController* helicopter = nullptr;
        ExpectFlatTurns(
            [&] {
                helicopter = MakeHelicopter({0.f, 5.f, 0.f});
                Frames(1);
                return &helicopter->transform();
            },
            [&](engine::Transform&, Vec3 drag) {
                helicopter->UpdateState(drag);
                Frames(1);
            });
    }
    {
        SCOPED_TRACE("walking driver");
        game::HumanControl* human = nullptr;
        ExpectFlatTurns(
            [&] {
                // Open until the lambda returns, so no frame is run in here; the driver's first
                // frame follows its first drag.
                engine::BuildScope scope;
                engine::GameObject* obj = engine::CreateObject("Driver");
                human = obj->AddComponent<game::HumanControl>();
                human->animator = obj->AddComponent<engine::Animator>();
                human->rBody = obj->AddComponent<engine::RigidBody>();
                // There is no ground in this scene, so gravity would drop the driver through all
                // 90 frames.
                human->rBody->SetUseGravity(false);
                return &obj->transform();
            },
            [&](engine::Transform&, Vec3 drag) {
                human->UpdateCarPosition(drag);
                Frames(1);
            });
    }
}

}  // namespace
