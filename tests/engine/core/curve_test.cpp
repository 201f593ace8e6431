/*
 * Puts curves on objects in a fresh World and checks where fractions along them land, in local
 * space through GetLocalPoint and in world space through GetPoint. Fractions measure distance
 * travelled, not control point count, and those outside 0 to 1 are held at the ends. The later
 * tests cover placement by the object's transform, closed loops, and curves with one point or
 * none.
 */
#include "engine/core/curve.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Curve, FractionRunsAlongTheLengthFromFirstPointToLast) {
    World world;
    GameObject* obj = CreateObject("Path");
    // Uneven control spacing: fractions still step evenly along the length.
    auto* curve = obj->AddComponent<Curve>(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {10, 0, 0}});
    EXPECT_NEAR(curve->Length(), 10.f, 1e-3f);
    ExpectNear(curve->GetPoint(0.f), {0, 0, 0});
    ExpectNear(curve->GetPoint(1.f), {10, 0, 0});
    // Counting control points would put one half at x = 1; by length it is 5 of 10. The tolerance
    // is looser here than at the ends.
    ExpectNear(curve->GetPoint(0.5f), {5, 0, 0}, 0.05f);
    ExpectNear(curve->GetPoint(-3.f), {0, 0, 0});
    ExpectNear(curve->GetPoint(7.f), {10, 0, 0});
}

TEST(Curve, PointsAreLocalToTheObjectAndPassThroughEveryControlPoint) {
    World world;
    GameObject* obj = CreateObject("Path");
    obj->transform().SetPosition({5, 0, 5});
    obj->transform().SetEulerAngles({0, 90, 0});
    auto* curve = obj->AddComponent<Curve>(std::vector<Vec3>{{0, 0, 0}, {0, 0, 4}, {4, 0, 4}});
    ExpectNear(curve->GetPoint(0.f), {5, 0, 5});
    ExpectNear(curve->GetPoint(1.f), {9, 0, 1});  // local (4, 0, 4) turned a quarter to the right
    // The middle control point lies on the curve: some fraction reaches it.
    float best = 1e9f;
    // The fraction of the middle point is not known beforehand, so 1001 evenly spaced samples are
    // searched for the closest approach.
    for (int i = 0; i <= 1000; ++i)
        best = std::min(best, Distance(curve->GetLocalPoint(i / 1000.f), {0, 0, 4}));
    EXPECT_LT(best, 0.02f);
}

TEST(Curve, ClosedLoopEndsWhereItStartsAndDegenerateCurvesStayPut) {
    World world;
    GameObject* obj = CreateObject("Path");
    obj->transform().SetPosition({1, 2, 3});
    auto* loop =
        obj->AddComponent<Curve>(std::vector<Vec3>{{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}}, true);
    ExpectNear(loop->GetLocalPoint(0.f), {0, 0, 0});
    ExpectNear(loop->GetLocalPoint(1.f), {0, 0, 0});
    // Three straight sides of 4 make only 12, so passing 15 needs the closing side as well.
    EXPECT_GT(loop->Length(), 15.f);

    Curve* empty = CreateObject("Empty")->AddComponent<Curve>();
    EXPECT_EQ(empty->Length(), 0.f);
    ExpectNear(empty->GetPoint(0.5f), {0, 0, 0});
    // One point leaves nothing to travel along: any fraction gives (2, 0, 2) plus the object's (1,
    // 2, 3).
    loop->SetPoints({{2, 0, 2}});
    ExpectNear(loop->GetPoint(0.7f), {3, 2, 5});
}

}  // namespace
