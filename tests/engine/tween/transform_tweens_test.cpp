/*
 * Runs tweens on a real Transform and checks where it stands partway and at the end, for turns,
 * moves, scales and shakes. Time advances only through world.RunFrames, at 60 frames to the
 * second, so each duration corresponds to a fixed number of frames. Tests start tweens, run those
 * frames and then read the transform back; several tweens may drive different parts of the same
 * transform at once.
 */
#include "engine/tween/transform_tweens.h"

#include "tween_fixture.h"

namespace tween_test {
namespace {

class TransformTweensTest : public TweenTest {
protected:
    // Bound to the base fixture's object, which exists by now because base classes are constructed
    // first.
    Transform& tr = object->transform();
};

TEST_F(TransformTweensTest, ShortestTurnTakesTheShortArcAndFullTurnTheWholeAmount) {
    struct Case {
        const char* name;
        TurnMode mode;
        float endYaw;
        float halfwayYaw;  // as ToEuler reports it, in [0, 360)
    };
    // All cases start from yaw 0. The short way to 270 is -90, so halfway is -45, reported as 315;
    // the full turn passes 135 instead.
    const Case cases[] = {
        {"shortest to 270 goes back 90", TurnMode::Shortest, 270.f, 315.f},
        {"full to 270 goes forward", TurnMode::Full, 270.f, 135.f},
        {"full to 1000 turns almost three times", TurnMode::Full, 1000.f, 140.f},  // 500 = 360 + 140
    };
    for (const Case& c : cases) {
        tr.SetLocalRotation(kIdentity);
        // Linear easing makes half the time half the angle; another ease could put frame 30
        // elsewhere.
        tween::TurnLocalTo(tr, {0.f, c.endYaw, 0.f}, 1.f, c.mode).WithEase(Ease::Linear);
        world.RunFrames(30);
        EXPECT_NEAR(tr.localEulerAngles().y, c.halfwayYaw, 0.05f) << c.name;
        world.RunFrames(30);
        // Compares the rotations themselves, since yaw is reported within one turn: 1000 degrees
        // ends up as 280.
        EXPECT_NEAR(Angle(tr.localRotation(), Euler(0.f, c.endYaw, 0.f)), 0.f, 0.05f) << c.name;
    }
}

TEST_F(TransformTweensTest, WorldAndLocalPlacementUnderAParent) {
    Transform& parent = CreateObject("parent")->transform();
    parent.SetPosition({10.f, 0.f, 0.f});
    // The parent is both shifted and turned, so a tween that mixed up world and local values would
    // miss its target.
    parent.SetRotation(Euler(0.f, 90.f, 0.f));
    tr.SetParent(&parent, false);
    tr.SetLocalPosition({0.f, 1.f, 0.f});
    tr.SetLocalScale(Vec3{2.f});

    tween::MoveTo(tr, {0.f, 5.f, 0.f}, 0.5f);
    tween::TurnTo(tr, Euler(0.f, 0.f, 30.f), 0.5f);
    tween::ScaleYTo(tr, 3.f, 0.5f);
    world.RunFrames(30);
    EXPECT_NEAR(Distance(tr.position(), {0.f, 5.f, 0.f}), 0.f, 1e-4f);
    EXPECT_NEAR(Angle(tr.rotation(), Euler(0.f, 0.f, 30.f)), 0.f, 0.05f);
    EXPECT_EQ(tr.localScale(), (Vec3{2.f, 3.f, 2.f}));

    // Single axes leave the others to whoever else writes them.
    Vec3 local = tr.localPosition();
    // Both moves run at once on one position, so each must write its own axis only; z has to keep
    // the value read above.
    tween::MoveLocalYTo(tr, 7.f, 0.5f);
    tween::MoveLocalXTo(tr, -1.f, 0.5f);
    tween::ScaleTo(tr, 1.f, 0.5f);
    world.RunFrames(30);
    EXPECT_NEAR(Distance(tr.localPosition(), {-1.f, 7.f, local.z}), 0.f, 1e-4f);
    EXPECT_EQ(tr.localScale(), Vec3{1.f});
    // Nothing is left to stop: the finished tweens no longer count against this transform.
    EXPECT_EQ(tween::StopAll(&tr), 0);
}

TEST_F(TransformTweensTest, ShakesWanderWithinTheirStrengthAndEndExactlyAtTheStart) {
    struct Case {
        const char* name;
        bool scale;
        Ease ease;
        bool fadeOut;
    };
    const Case cases[] = {
        {"position, fading", false, kDefaultEase, true},
        {"position, steady", false, Ease::Linear, false},
        {"scale, elastic, fading", true, Ease::OutElastic, true},
    };
    const Vec3 start{1.25f, -2.5f, 3.75f};
    for (const Case& c : cases) {
        // A fixed seed gives each case the same random sequence on every run.
        Random::Seed(7);
        tr.SetLocalPosition(start);
        tr.SetLocalScale(start);
        auto value = [&] { return c.scale ? tr.localScale() : tr.localPosition(); };
        Tween shake = (c.scale ? tween::ShakeScale(tr, 0.4f, 0.4f, 10, 90.f, c.fadeOut)
                               : tween::ShakePosition(tr, 0.4f, 0.4f, 10, 90.f, false, c.fadeOut))
                          .WithEase(c.ease);
        float furthest = 0.f;
        // Stops one frame short of the end, so the bound is checked while the shake is still
        // running. It applies to each axis separately; the distance over all three may be larger.
        for (int f = 0; f < 23; ++f) {
            world.RunFrames(1);
            Vec3 d = value() - start;
            furthest = std::max(furthest, Distance(value(), start));
            ASSERT_LE(std::max({std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)}), 0.4f + 1e-5f) << c.name;
        }
        // Guards against a shake that stays within its strength merely by not moving.
        EXPECT_GT(furthest, 0.1f) << c.name;
        world.RunFrames(1);  // 24 frames: 0.4 s
        EXPECT_FALSE(shake.IsAlive()) << c.name;
        EXPECT_EQ(value(), start) << c.name;
    }
}

TEST_F(TransformTweensTest, AnEndlessShakeRepeatsAndSnappingKeepsWholeUnits) {
    tr.SetLocalPosition({2.f, 0.f, 0.f});
    Tween endless = tween::ShakePosition(tr, 0.2f, 3.f, 5, 180.f, true, true).Looping(-1);
    bool moved = false;
    // 600 frames are 10 s, or 50 passes of the 0.2 s shake, enough to show drift from one pass to
    // the next.
    for (int f = 0; f < 600; ++f) {
        world.RunFrames(1);
        Vec3 p = tr.localPosition();
        moved = moved || p != Vec3{2.f, 0.f, 0.f};
        // The start is in whole units, so snapped offsets must keep every coordinate whole.
        ASSERT_EQ(p, glm::round(p));
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(endless.IsAlive());
    // Finish ends even an endless loop and leaves the position at its start.
    endless.Finish();
    EXPECT_EQ(tr.localPosition(), (Vec3{2.f, 0.f, 0.f}));
}

}  // namespace
}  // namespace tween_test
