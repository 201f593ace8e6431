/*
 * Pins down the rotation and vector conventions first, then how transforms behave in a hierarchy.
 * Forward is +z and right is +x, and a positive turn about up takes forward to right; the
 * placement tests rest on this. Local values are relative to the parent, world values combine the
 * ancestors, and setting either one updates the other. Parent changes, versions, sibling order and
 * active state are checked on small trees in a fresh World.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Rotation, PositiveTurnAboutUpTakesForwardTowardsRight) {
    ExpectNear(Euler(0, 90, 0) * vec3::forward, vec3::right);
}

TEST(Rotation, EulerAppliesZThenXThenY) {
    Quat q = Euler(30, 40, 50);
    // A quaternion product applies its rightmost factor first, so this reads z, then x, then y.
    // Another order gives a different rotation for these three angles.
    Quat manual = AngleAxis(40, vec3::up) * AngleAxis(30, vec3::right) * AngleAxis(50, vec3::forward);
    EXPECT_NEAR(Angle(q, manual), 0.f, 1e-3f);
}

TEST(Rotation, EulerReadsBackInZeroTo360) {
    struct Case {
        Vec3 in, out;
    };
    // Negative and over-full turns come back wrapped: -10 reads as 350 and 370 as 10.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},    {{10, 20, 30}, {10, 20, 30}}, {{-10, -20, -30}, {350, 340, 330}},
        {{0, 370, 0}, {0, 10, 0}}, {{0, -90, 0}, {0, 270, 0}},   {{45, 180, 0}, {45, 180, 0}},
    };
    for (const Case& c : cases) ExpectNear(ToEuler(Euler(c.in)), c.out, 1e-2f);
}

TEST(Rotation, LookRotationFacesTheDirectionWithUpKept) {
    // The direction has length √2, so it need not be normalised beforehand; the result is compared
    // with the unit vector.
    Quat q = LookRotation({1, 0, 1});
    ExpectNear(q * vec3::forward, Normalized(Vec3{1, 0, 1}));
    ExpectNear(q * vec3::up, vec3::up);
}

TEST(VectorOps, SignedAngleAndRotateTowardsAndClamp) {
    EXPECT_NEAR(SignedAngle(vec3::forward, vec3::right, vec3::up), 90.f, 1e-3f);
    EXPECT_NEAR(SignedAngle(vec3::forward, vec3::left, vec3::up), -90.f, 1e-3f);
    // The step is in radians, unlike the degrees of Euler and SignedAngle: π/4 covers half of the
    // quarter turn.
    Vec3 r = RotateTowards(vec3::forward, vec3::right, 3.14159265f / 4.f, 0.f);
    EXPECT_NEAR(SignedAngle(vec3::forward, r, vec3::up), 45.f, 1e-2f);
    // Ten radians is far more than the angle left, so the turn stops at the target instead of
    // passing it.
    ExpectNear(RotateTowards(vec3::forward, vec3::right, 10.f, 0.f), vec3::right);
    // Length 5 is scaled down to 1, keeping direction; the next vector is already shorter than the
    // limit and stays unchanged.
    ExpectNear(ClampMagnitude(Vec3{3, 4, 0}, 1.f), {0.6f, 0.8f, 0.f});
    ExpectNear(ClampMagnitude(Vec3{0.3f, 0, 0}, 1.f), {0.3f, 0.f, 0.f});
}

class TransformTest : public ::testing::Test {
protected:
    World world;
};

TEST_F(TransformTest, ChildPlacementFollowsParent) {
    GameObject* p = CreateObject("p");
    GameObject* c = CreateObject("c", &p->transform());
    p->transform().SetPosition({10, 0, 0});
    p->transform().SetRotation(Euler(0, 90, 0));
    c->transform().SetLocalPosition({0, 0, 1});
    // The quarter turn takes local (0, 0, 1) to (1, 0, 0), and the parent's (10, 0, 0) is added.
    ExpectNear(c->transform().position(), {11, 0, 0});
    c->transform().SetPosition({10, 5, 0});
    ExpectNear(c->transform().localPosition(), {0, 5, 0});
}

TEST_F(TransformTest, ReparentKeepsWorldPlacementOrNot) {
    GameObject* a = CreateObject("a");
    GameObject* b = CreateObject("b");
    GameObject* c = CreateObject("c");
    a->transform().SetPosition({5, 0, 0});
    b->transform().SetPosition({0, 0, 3});
    c->transform().SetPosition({1, 1, 1});
    // Passing true keeps the world position and recomputes the local one: (1, 1, 1) less (5, 0, 0)
    // is (-4, 1, 1).
    c->transform().SetParent(&a->transform(), true);
    ExpectNear(c->transform().position(), {1, 1, 1});
    ExpectNear(c->transform().localPosition(), {-4, 1, 1});
    // Passing false keeps the local position, so the object moves in the world: (-4, 1, 1) plus
    // (0, 0, 3) is (-4, 1, 4).
    c->transform().SetParent(&b->transform(), false);
    ExpectNear(c->transform().localPosition(), {-4, 1, 1});
    ExpectNear(c->transform().position(), {-4, 1, 4});
    // At this point c is a child of b, so putting b under c would close a ring; the call is
    // refused and returns false.
    EXPECT_FALSE(b->transform().SetParent(&c->transform())) << "no cycles";
}

// Code that caches a placement can compare versions, which works only if a parent's move also
// changes the child's.
TEST_F(TransformTest, VersionChangesWhenAnAncestorMoves) {
    GameObject* p = CreateObject("p");
    GameObject* c = CreateObject("c", &p->transform());
    uint64_t v = c->transform().version();
    p->transform().SetPosition({1, 0, 0});
    EXPECT_NE(c->transform().version(), v);
}

TEST_F(TransformTest, SiblingOrderAndFind) {
    GameObject* p = CreateObject("p");
    GameObject* a = CreateObject("a", &p->transform());
    GameObject* b = CreateObject("b", &p->transform());
    CreateObject("x", &b->transform());
    // Moving a to the end shifts b to index 0 and leaves a at 1.
    a->transform().SetAsLastSibling();
    EXPECT_EQ(p->transform().GetChild(0), &b->transform());
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
    // The path starts below p and names one level per part; an unmatched part gives null.
    EXPECT_EQ(p->transform().Find("b/x")->gameObject().name(), "x");
    EXPECT_EQ(p->transform().Find("b/y"), nullptr);
}

TEST_F(TransformTest, DeactivatingAParentDisablesTheSubtree) {
    GameObject* p = CreateObject("p");
    GameObject* c = CreateObject("c", &p->transform());
    p->SetActive(false);
    EXPECT_FALSE(c->activeInHierarchy());
    // The child's own flag is untouched, so it can become active again with the parent.
    EXPECT_TRUE(c->activeSelf());
}

}  // namespace
