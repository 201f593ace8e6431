/*
 * Checks the easing functions and the keyed curves as plain calculations from a time to a value,
 * with no world or tween running. The fixed easings go through one table twice, first against
 * known values and then for their ends and for times outside 0 to 1. The remaining tests work
 * single values by hand, for the overshoot and for each way a curve can join its keys.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// One table row; the order of `at` must match the `ts` array in the test that reads it, and `name`
// serves only to label failures.
struct EaseCase {
    Ease ease;
    const char* name;
    float at[4];  // at t = 0, 0.25, 0.5, 1
};

// Expected values from the standard closed forms, computed independently in double precision.
const EaseCase kCases[] = {
    {Ease::Linear, "Linear", {0.f, 0.25f, 0.5f, 1.f}},
    {Ease::InSine, "InSine", {0.f, 0.07612047f, 0.2928932f, 1.f}},
    {Ease::OutSine, "OutSine", {0.f, 0.3826834f, 0.7071068f, 1.f}},
    {Ease::InOutSine, "InOutSine", {0.f, 0.1464466f, 0.5f, 1.f}},
    {Ease::InQuad, "InQuad", {0.f, 0.0625f, 0.25f, 1.f}},
    {Ease::OutQuad, "OutQuad", {0.f, 0.4375f, 0.75f, 1.f}},
    {Ease::InOutQuad, "InOutQuad", {0.f, 0.125f, 0.5f, 1.f}},
    {Ease::InCubic, "InCubic", {0.f, 0.015625f, 0.125f, 1.f}},
    {Ease::OutCubic, "OutCubic", {0.f, 0.578125f, 0.875f, 1.f}},
    {Ease::InOutCubic, "InOutCubic", {0.f, 0.0625f, 0.5f, 1.f}},
    {Ease::InQuart, "InQuart", {0.f, 0.00390625f, 0.0625f, 1.f}},
    {Ease::OutQuart, "OutQuart", {0.f, 0.6835938f, 0.9375f, 1.f}},
    {Ease::InOutQuart, "InOutQuart", {0.f, 0.03125f, 0.5f, 1.f}},
    {Ease::InExpo, "InExpo", {0.f, 0.005524272f, 0.03125f, 1.f}},
    {Ease::OutExpo, "OutExpo", {0.f, 0.8232233f, 0.96875f, 1.f}},
    {Ease::InOutExpo, "InOutExpo", {0.f, 0.015625f, 0.5f, 1.f}},
    {Ease::InBack, "InBack", {0.f, -0.06413656f, -0.0876975f, 1.f}},
    {Ease::OutBack, "OutBack", {0.f, 0.8174097f, 1.087697f, 1.f}},
    {Ease::InOutBack, "InOutBack", {0.f, -0.09968184f, 0.5f, 1.f}},
    {Ease::InElastic, "InElastic", {0.f, -0.005524272f, -0.015625f, 1.f}},
    {Ease::OutElastic, "OutElastic", {0.f, 0.9116117f, 1.015625f, 1.f}},
    {Ease::InOutElastic, "InOutElastic", {0.f, 0.01196944f, 0.5f, 1.f}},
};

TEST(Ease, MatchesTheStandardFormulasAtFixedPoints) {
    const float ts[4] = {0.f, 0.25f, 0.5f, 1.f};
    // The overshoot is passed explicitly because the Back rows depend on it: OutBack at 0.5 is
    // 1.087697 only with the default amount.
    for (const EaseCase& c : kCases)
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(Evaluate(c.ease, ts[i], kDefaultOvershoot), c.at[i], 2e-6f)
                << c.name << " at " << ts[i];
}

// The end at 1 is held to float equality, while the start may be off by 1e-6. Times of 2 and -1
// must give the same results as 1 and 0.
TEST(Ease, EveryEaseLandsExactlyOnItsEndsAndClampsOutside) {
    for (const EaseCase& c : kCases) {
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 1.f), 1.f) << c.name;
        EXPECT_NEAR(Evaluate(c.ease, 0.f), 0.f, 1e-6f) << c.name;
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 2.f), Evaluate(c.ease, 1.f)) << c.name;
        EXPECT_FLOAT_EQ(Evaluate(c.ease, -1.f), Evaluate(c.ease, 0.f)) << c.name;
    }
}

TEST(Ease, OvershootSetsHowFarBackSwingsPastTheEnd) {
    // Back ease-out with overshoot 15 (the upgrade icons): 1 + 16 u^3 + 15 u^2 with u = t - 1.
    EXPECT_NEAR(Evaluate(Ease::OutBack, 0.5f, 15.f), 1.f + 16.f * -0.125f + 15.f * 0.25f, 1e-5f);
    // At t = 0.5, u is -0.5: overshoot 15 gives 1 - 2 + 3.75 = 2.75, against about 1.088 for
    // 1.70158.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.5f, 15.f), Evaluate(Ease::OutBack, 0.5f, 1.70158f));
    // With no overshoot the squared term vanishes and 1 + u^3 is left, which is the cubic
    // ease-out: 0.875 here.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutBack, 0.5f, 0.f), Evaluate(Ease::OutCubic, 0.5f));
}

TEST(EaseCurve, EvaluatesBetweenKeysAndHoldsItsEnds) {
    EaseCurve linear{{{0.f, 0.f}, {0.5f, 1.f}, {1.f, 0.f}}, EaseCurve::Shape::Linear};
    // Halfway up the first ramp, and on the next line halfway down the second, so both read 0.5.
    EXPECT_FLOAT_EQ(linear.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(linear.Evaluate(0.75f), 0.5f);
    EXPECT_FLOAT_EQ(linear.Evaluate(-1.f), 0.f);
    EXPECT_FLOAT_EQ(linear.Evaluate(2.f), 0.f);

    // Smooth through the keys: passes every key, eases in and out of a flat two-key ramp.
    EaseCurve smooth{{{0.f, 0.f}, {1.f, 1.f}}, EaseCurve::Shape::Slopes};
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
    // With u = 0.25 this is 0.1875 - 0.03125 = 0.15625, below the 0.25 of a straight line because
    // the ramp starts flat.
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6f);  // smoothstep: 3u^2 - 2u^3
    EaseCurve auto3{{{0.f, 0.f}, {0.5f, 0.8f}, {1.f, 1.f}}, EaseCurve::Shape::Smooth};
    EXPECT_FLOAT_EQ(auto3.Evaluate(0.5f), 0.8f);
    EXPECT_FLOAT_EQ(auto3.Evaluate(1.f), 1.f);
    // A straight line from (0, 0) to (0.5, 0.8) would give exactly 0.4 here, so a larger value
    // shows that the curve bows above it.
    EXPECT_GT(auto3.Evaluate(0.25f), 0.4f);  // the slope at the middle key comes from its neighbours

    // Given slopes: a straight line of slope 1 between (0,0) and (1,1) is the identity.
    EaseCurve sloped{{{0.f, 0.f, 1.f, 1.f}, {1.f, 1.f, 1.f, 1.f}}, EaseCurve::Shape::Slopes};
    EXPECT_NEAR(sloped.Evaluate(0.3f), 0.3f, 1e-6f);

    // A curve without keys returns its input unchanged.
    EXPECT_FLOAT_EQ(EaseCurve{}.Evaluate(0.3f), 0.3f);
}

}  // namespace
