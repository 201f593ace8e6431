/*
 * Asks the physics world for ray hits, overlaps and bounds and compares them with positions worked
 * out by hand. Objects are placed through their transforms and queried with no step in between, so
 * the answers have to reflect the current transforms, layers, enabled flags and pending destroys
 * rather than the state at the last step. Overlap results are compared as sorted names or as a
 * count, because their order is not part of what is checked.
 */
#include <algorithm>

#include "physics_fixture.h"

namespace engine::test {
namespace {

// Sorting makes the comparison independent of the order in which a query returns its colliders, so
// expected lists have to be written in alphabetical order.
std::vector<std::string> Names(const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->gameObject().name());
    std::sort(out.begin(), out.end());
    return out;
}

class QueryTest : public PhysicsTest {};

TEST_F(QueryTest, RayDownOntoABoxHitsItsTopFaceAndIgnoresOtherLayers) {
    Layers::SetName(10, "ScrapLine");
    // Centred at y 1 with height 2, the belt has its top at y 2, so a ray from y 10 travels 8. The
    // ray's x and z are off the belt's centre, which shows that the hit point follows the ray and
    // not the object's position.
    GameObject* belt = Box("belt", {2.f, 1.f, 3.f}, {4.f, 2.f, 4.f});
    belt->SetLayer(10);
    Box("above", {2.5f, 4.f, 3.2f});  // Default layer, in the ray's way
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2.5f, 10.f, 3.2f}, vec3::down, 20.f, Layers::Mask({"ScrapLine"}), &hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "belt");
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 2.f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 3.2f, 1e-4f);
    EXPECT_NEAR(hit.distance, 8.f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-4f);
    // Without the mask the box in the way comes first; too short a ray meets nothing.
    ASSERT_TRUE(Physics::Raycast({2.5f, 10.f, 3.2f}, vec3::down, 20.f, kAllLayers, &hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "above");
    // From y 10 a length of 7 ends at y 3, one unit short of the belt's top.
    EXPECT_FALSE(Physics::Raycast({2.5f, 10.f, 3.2f}, vec3::down, 7.f, Layers::Mask({"ScrapLine"}), &hit));
}

TEST_F(QueryTest, RaySeesPlacementsSetEarlierInTheFrame) {
    // The top is at 0.5 at first, at 3 + 0.5 = 3.5 after the move, and at 3 + 3 * 0.5 = 4.5 once
    // the height is tripled. Each cast follows its change directly, so a stale copy of the
    // placement would show as the previous height.
    GameObject* ground = Box("ground", vec3::zero, {10.f, 1.f, 10.f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.f, 10.f, 0.f}, vec3::down, 50.f, kAllLayers, &hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    ground->transform().SetPosition({0.f, 3.f, 0.f});
    ASSERT_TRUE(Physics::Raycast({0.f, 10.f, 0.f}, vec3::down, 50.f, kAllLayers, &hit));
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
    ground->transform().SetLocalScale({1.f, 3.f, 1.f});
    ASSERT_TRUE(Physics::Raycast({0.f, 10.f, 0.f}, vec3::down, 50.f, kAllLayers, &hit));
    EXPECT_NEAR(hit.point.y, 4.5f, 1e-3f);
    ground->SetLayer(3);
    EXPECT_FALSE(Physics::Raycast({0.f, 10.f, 0.f}, vec3::down, 50.f, Layers::Bit(0), &hit));
}

TEST_F(QueryTest, RayHitsTriggersOnlyWhenAsked) {
    // The zone's top at y 2.5 is above the ground's top at 0.5, so the ray meets the zone first.
    // Triggers count by default; the trailing false in the second cast leaves them out.
    Box("zone", {0.f, 2.f, 0.f}, vec3::one, true);
    Box("ground", vec3::zero);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.f, 10.f, 0.f}, vec3::down, 50.f, kAllLayers, &hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "zone");
    ASSERT_TRUE(Physics::Raycast({0.f, 10.f, 0.f}, vec3::down, 50.f, kAllLayers, &hit, false));
    EXPECT_EQ(hit.collider->gameObject().name(), "ground");
}

TEST_F(QueryTest, RayReportsTheChildColliderOfABody) {
    GameObject* car = CreateObject("car");
    car->AddComponent<RigidBody>()->SetUseGravity(false);
    GameObject* roof = CreateObject("roof", &car->transform());
    roof->transform().SetLocalPosition({0.f, 2.f, 0.f});
    roof->AddComponent<SphereCollider>(0.5f);
    // The mask is tested against the collider's own object, not the body's: the roof answers to
    // layer 4 while the car stays on layer 0, where the last cast finds nothing.
    roof->SetLayer(4);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.f, 10.f, 0.f}, vec3::down, 50.f, Layers::Bit(4), &hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "roof");
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
    EXPECT_EQ(hit.collider->attachedBody(), car->GetComponent<RigidBody>());
    EXPECT_FALSE(Physics::Raycast({0.f, 10.f, 0.f}, vec3::down, 50.f, Layers::Bit(0), &hit));
}

TEST_F(QueryTest, BoxAndCapsuleQueriesReturnExactlyTheOverlappingCollidersInTheMask) {
    Box("a", {0.f, 0.f, 0.f});
    Box("b", {1.4f, 0.f, 0.f});  // x 0.9 to 1.9: inside a box of half-extent 1 at the origin
    Box("c", {3.f, 0.f, 0.f});   // x 2.5 to 3.5: clear of it
    // Spans y 0.7 to 1.7, so it reaches into the box of half-extent 1; its own layer is what keeps
    // it out of the default-only query.
    Box("d", {0.f, 1.2f, 0.f})->SetLayer(5);
    // A capsule along x and a sphere, both centred at z 2.1, just off the corner of the box queries.
    GameObject* e = CreateObject("e");
    e->transform().SetPosition({0.f, 0.f, 2.1f});
    e->AddComponent<CapsuleCollider>(0.3f, 2.f, CapsuleCollider::Axis::X);
    GameObject* s = CreateObject("s");
    s->transform().SetPosition({0.f, 0.f, 2.1f});
    s->AddComponent<SphereCollider>(0.2f);
    struct Case {
        const char* name;
        // Held as a call so that it runs inside the loop, under the trace that names its case.
        std::function<std::vector<Collider*>()> query;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"box, all layers", [] { return Physics::OverlapBox(vec3::zero, Vec3{1.f}); }, {"a", "b", "d"}},
        {"box, default only",
         [] { return Physics::OverlapBox(vec3::zero, Vec3{1.f}, kIdentity, Layers::Bit(0)); },
         {"a", "b"}},
        {"thin box across x, between b and c",
         [] {
             // Covers x 2.1 to 2.3, inside the gap between b's end at 1.9 and c's start at 2.5.
             return Physics::OverlapBox({2.2f, 0.f, 0.f}, {0.1f, 0.1f, 1.f});
         },
         {}},
        {"the same box turned along x",
         [] {
             // The quarter turn about y lays the half-extent of 1 along x, so the box now covers x
             // 1.2 to 3.2 and reaches both neighbours.
             return Physics::OverlapBox({2.2f, 0.f, 0.f}, {0.1f, 0.1f, 1.f}, Euler(0.f, 90.f, 0.f));
         },
         {"b", "c"}},
        {"box corner within the capsule's round side, not the sphere's",
         [] {
             // The box's nearest edge is at y -0.2, z 1.95. From the shared centre line at y 0, z
             // 2.1 that is sqrt(0.2² + 0.15²) = 0.25: within the capsule's radius of 0.3, beyond
             // the sphere's 0.2. A test on bounding boxes alone would wrongly add the sphere.
             return Physics::OverlapBox({0.f, -1.f, 1.f}, {0.2f, 0.8f, 0.95f});
         },
         {"a", "e"}},
        {"box corner just outside the capsule's round side",
         [] {
             // With the edge at z 1.85 the distance grows to sqrt(0.2² + 0.25²) = 0.32, just over
             // the capsule's 0.3, though their bounding boxes still overlap.
             return Physics::OverlapBox({0.f, -1.f, 1.f}, {0.2f, 0.8f, 0.85f});
         },
         {"a"}},
        {"capsule along x",
         [] {
             // Passes under d, whose bottom is at y 0.7 while the capsule reaches only y 0.2.
             return Physics::OverlapCapsule({-1.f, 0.f, 0.f}, {3.f, 0.f, 0.f}, 0.2f);
         },
         {"a", "b", "c"}},
        {"capsule in the mask",
         [] {
             // Runs down through d and into a as well; the mask alone removes a.
             return Physics::OverlapCapsule({0.f, 3.f, 0.f}, {0.f, 0.f, 0.f}, 0.1f, Layers::Bit(5));
         },
         {"d"}},
        {"capsule clear of everything",
         [] {
             return Physics::OverlapCapsule({-5.f, 5.f, 0.f}, {5.f, 5.f, 0.f}, 1.f);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Names(c.query()), c.expected);
    }
}

TEST_F(QueryTest, GridNeighboursThatOnlyTouchAreFound) {
    // Ground tiles of width 4 side by side: a query with a tile's own bounds finds all eight around it.
    Layers::SetName(9, "GroundTile");
    for (int x = -2; x <= 2; ++x)
        for (int z = -2; z <= 2; ++z) {
            // The name encodes the grid cell, which is how the centre tile is found again below.
            GameObject* t = Box("tile " + std::to_string(x) + " " + std::to_string(z),
                                {4.f * float(x), 0.f, 4.f * float(z)}, {4.f, 1.f, 4.f});
            t->SetLayer(9);
        }
    GameObject* center = world.Find("tile 0 0");
    Bounds b = center->GetComponent<BoxCollider>()->bounds();
    EXPECT_EQ(b.extents, Vec3(2.f, 0.5f, 2.f));
    auto found = Physics::OverlapBox(center->transform().position(), b.extents, kIdentity,
                                     Layers::Mask({"GroundTile"}));
    // The eight neighbours share only a face or an edge with the query box, at x or z of ±2, so
    // zero-depth contact has to count. The ninth is the centre tile itself; the outer ring starts
    // at ±6 and stays out.
    EXPECT_EQ(found.size(), 9u);
}

TEST_F(QueryTest, QueriesLeaveOutDestroyedAndDisabledColliders) {
    GameObject* a = Box("a", vec3::zero);
    GameObject* b = Box("b", {0.5f, 0.f, 0.f});
    Box("c", {-0.5f, 0.f, 0.f});
    // No frame runs before the query, so a destroyed object has to drop out at once and not when
    // it is finally freed. All three boxes lie within reach of the sphere, so distance excludes
    // none of them.
    Destroy(a);
    b->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(Names(Physics::OverlapSphere(vec3::zero, 1.f)), std::vector<std::string>{"c"});
}

TEST_F(QueryTest, BoundsFollowScaleAndRotation) {
    GameObject* g = CreateObject("g");
    g->transform().SetPosition({1.f, 2.f, 3.f});
    g->transform().SetLocalScale({2.f, 1.f, 1.f});
    g->transform().SetEulerAngles({0.f, 90.f, 0.f});
    // Scale makes the size 2 x 2 x 3, so the half-extents are 1, 1 and 1.5; the turn about y swaps
    // x and z. The local offset of 0.5 is scaled to 1 and turned from +x to -z, which puts the
    // centre at z 2.
    auto* box = g->AddComponent<BoxCollider>(Vec3{1.f, 2.f, 3.f}, Vec3{0.5f, 0.f, 0.f});
    Bounds b = box->bounds();
    EXPECT_NEAR(b.extents.x, 1.5f, 1e-5f);
    EXPECT_NEAR(b.extents.y, 1.f, 1e-5f);
    EXPECT_NEAR(b.extents.z, 1.f, 1e-5f);
    EXPECT_NEAR(b.center.z, 3.f - 1.f, 1e-5f);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(QueryTest, RayNormalsPointOutOfTheFaceHit) {
    // A box turned 30 degrees about y, a sphere and a capsule lying along z.
    GameObject* box = Box("box", vec3::zero, {2.f, 2.f, 2.f});
    box->transform().SetEulerAngles({0.f, 30.f, 0.f});
    GameObject* ball = CreateObject("ball");
    ball->transform().SetPosition({10.f, 0.f, 0.f});
    ball->AddComponent<SphereCollider>(1.f);
    GameObject* pipe = CreateObject("pipe");
    pipe->transform().SetPosition({20.f, 0.f, 0.f});
    // The length of 4 includes the round ends: the tip of the cap is at z 2 and the straight part
    // ends at 1.5, so the ray at z 1 meets the side.
    pipe->AddComponent<CapsuleCollider>(0.5f, 4.f, CapsuleCollider::Axis::Z);
    // The box's half width is 1, so this unit vector serves both as the centre of the turned face
    // and as its outward normal.
    const Vec3 faceX = Euler(0.f, 30.f, 0.f) * vec3::right;
    struct Case {
        const char* name;
        Vec3 origin, direction;
        const char* collider;
        Vec3 point, normal;
    };
    const Case cases[] = {
        {"box from above", {0.f, 5.f, 0.f}, vec3::down, "box", {0.f, 1.f, 0.f}, vec3::up},
        {"box from below", {0.f, -5.f, 0.f}, vec3::up, "box", {0.f, -1.f, 0.f}, vec3::down},
        {"box along its turned x", faceX * 5.f, -faceX, "box", faceX, faceX},
        {"sphere from the side", {10.f, 0.f, -5.f}, vec3::forward, "ball", {10.f, 0.f, -1.f}, vec3::back},
        {"capsule end cap", {20.f, 0.f, 5.f}, vec3::back, "pipe", {20.f, 0.f, 2.f}, vec3::forward},
        {"capsule side", {20.f, 5.f, 1.f}, vec3::down, "pipe", {20.f, 0.5f, 1.f}, vec3::up},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, 20.f, kAllLayers, &hit));
        EXPECT_EQ(hit.collider->gameObject().name(), c.collider);
        EXPECT_LT(Distance(hit.point, c.point), 2e-3f);
        EXPECT_LT(Distance(hit.normal, c.normal), 2e-3f);
        EXPECT_NEAR(hit.distance, Distance(c.origin, hit.point), 1e-4f);
    }
}

TEST_F(QueryTest, RayStartingInsideABoxPassesOutThroughIt) {
    Box("big", vec3::zero, Vec3{4.f});
    Box("floor", {0.f, -10.f, 0.f}, {10.f, 1.f, 10.f});
    RaycastHit hit;
    // The ray starts at the centre of the big box and leaves through its bottom at y -2. Neither
    // the start nor that exit is reported, so the first hit is the floor.
    ASSERT_TRUE(Physics::Raycast(vec3::zero, vec3::down, 50.f, kAllLayers, &hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "floor");
}

}  // namespace
}  // namespace engine::test
