/*
 * Drives rigid bodies through fixed steps and checks their motion against simple arithmetic.
 * Settings and velocities go in through the RigidBody, Step advances the simulation, and the
 * results are read back from the transform, which is also the way to teleport a body or steer a
 * kinematic one. Other tests cover how layers decide contacts, and what survives cloning,
 * disabling and removing a body.
 */
#include "physics_fixture.h"

namespace engine::test {
namespace {

class RigidBodyTest : public PhysicsTest {
protected:
    // The collider is added before the body, so the body has to pick up a collider that already
    // exists. The box is a unit cube: at rest on ground whose top is y 0, its centre is at 0.5.
    RigidBody* Body(const std::string& name, Vec3 pos, bool gravity = true) {
        GameObject* g = CreateObject(name);
        g->transform().SetPosition(pos);
        g->AddComponent<BoxCollider>();
        auto* rb = g->AddComponent<RigidBody>();
        rb->SetUseGravity(gravity);
        return rb;
    }
};

// Has to match the step length that the fixture's Step passes to PhysicsStep; the expected
// distances are computed from it.
constexpr float kDt = 0.02f;

TEST_F(RigidBodyTest, VelocityChangeMovesVelocityTimesTimeOnAFrictionlessPlane) {
    Box("plane", {0.f, -0.5f, 0.f}, {100.f, 1.f, 100.f});
    RigidBody* rb = Body("body", {0.f, 0.5f, 0.f}, false);
    rb->SetMass(50.f);  // independent of mass
    const Vec3 v{3.f, 0.f, -2.f};
    rb->AddVelocityChange(v);
    // 50 steps of 0.02 s make one second, so the body should move by exactly v. It touches the
    // plane the whole way, so friction would show up as a shortfall.
    Step(50);
    Vec3 expected = Vec3{0.f, 0.5f, 0.f} + v * (50 * kDt);
    Vec3 p = rb->transform().position();
    EXPECT_NEAR(p.x, expected.x, 1e-3f);
    EXPECT_NEAR(p.y, expected.y, 1e-3f);
    EXPECT_NEAR(p.z, expected.z, 1e-3f);
    EXPECT_NEAR(rb->velocity().x, v.x, 1e-4f);
}

TEST_F(RigidBodyTest, VelocityChangeWaitsForTheNextStepOnTopOfASetVelocity) {
    RigidBody* rb = Body("body", vec3::zero, false);
    rb->AddVelocityChange({1.f, 0.f, 0.f});
    rb->AddVelocityChange({1.f, 0.f, 0.f});
    EXPECT_EQ(rb->velocity(), vec3::zero);
    // Set after the two changes were queued, yet it does not discard them: the step adds their sum
    // of 2 on x to the 5 on z, then empties the queue.
    rb->SetVelocity({0.f, 0.f, 5.f});
    Step();
    EXPECT_NEAR(rb->velocity().x, 2.f, 1e-5f);
    EXPECT_NEAR(rb->velocity().z, 5.f, 1e-5f);
    EXPECT_EQ(rb->pendingVelocityChange(), vec3::zero);
}

TEST_F(RigidBodyTest, GravityPullsOnlyBodiesThatUseIt) {
    RigidBody* falling = Body("falling", {0.f, 10.f, 0.f});
    RigidBody* floating = Body("floating", {5.f, 10.f, 0.f}, false);
    Step(50);
    // One second of free fall, integrated per step: close to g/2.
    EXPECT_NEAR(falling->transform().position().y, 10.f - 0.5f * 9.81f, 0.15f);
    EXPECT_FLOAT_EQ(floating->transform().position().y, 10.f);
}

// Two seconds of unhindered fall cover about 19.6 units, so a body that passes the ground ends far
// below the -5 limit, while one that lands rests at 0.5.
TEST_F(RigidBodyTest, LandsOnTheGroundUnlessTheMatrixSeparatesTheirLayers) {
    Layers::SetLayerCollision(0, 9, false);
    Box("ground", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f});
    RigidBody* lands = Body("lands", {0.f, 2.f, 0.f});
    RigidBody* passes = Body("passes", {5.f, 2.f, 0.f});
    passes->gameObject().SetLayer(9);
    // The matrix judges each collider of a body by its own object's layer.
    GameObject* carrier = CreateObject("carrier");
    carrier->transform().SetPosition({-5.f, 2.f, 0.f});
    carrier->AddComponent<RigidBody>();
    GameObject* load = CreateObject("load", &carrier->transform());
    load->AddComponent<BoxCollider>();
    load->SetLayer(9);
    Step(100);
    EXPECT_NEAR(lands->transform().position().y, 0.5f, 0.05f);
    EXPECT_LT(passes->transform().position().y, -5.f);
    EXPECT_LT(carrier->transform().position().y, -5.f);
}

TEST_F(RigidBodyTest, GroundMovedToALayerThatNoLongerMeetsStopsHoldingTheBody) {
    Layers::SetLayerCollision(0, 9, false);
    GameObject* ground = Box("ground", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f});
    RigidBody* rb = Body("resting", {0.f, 0.5f, 0.f});
    Step(30);
    ASSERT_NEAR(rb->transform().position().y, 0.5f, 0.05f);
    // The contact exists already, so it has to be dropped from a body at rest, not merely refused
    // to new pairs. One second of falling then covers nearly 5 units.
    ground->SetLayer(9);
    Step(50);
    EXPECT_LT(rb->transform().position().y, -1.f);
}

TEST_F(RigidBodyTest, PlacementSetOnTheTransformTeleportsAndKeepsVelocity) {
    RigidBody* rb = Body("crane", vec3::zero, false);
    rb->SetVelocity({2.f, 0.f, 0.f});
    Step(5);
    // Written between steps, the new placement replaces the simulated one, and the next step moves
    // on from it: 100 + 2 * 0.02 = 100.04. The velocity stays along world x although the body has
    // turned by 90 degrees.
    rb->transform().SetPositionAndRotation({100.f, 0.f, 0.f}, Euler(0.f, 90.f, 0.f));
    Step();
    EXPECT_NEAR(rb->transform().position().x, 100.f + 2.f * kDt, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 2.f, 1e-5f);
    EXPECT_NEAR(rb->transform().eulerAngles().y, 90.f, 1e-3f);
}

TEST_F(RigidBodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    GameObject* pusher = Box("pusher", {-2.f, 0.5f, 0.f});
    auto* kin = pusher->AddComponent<RigidBody>();
    kin->SetKinematic(true);
    RigidBody* ball = Body("ball", {0.f, 0.5f, 0.f}, false);
    for (int i = 0; i < 50; ++i) {
        // 50 moves of 0.05 take the pusher from -2 to 0.5. Both shapes are unit boxes, so the
        // pushed one has to end about 1 further on, at 1.5; the limit of 1.4 leaves room for
        // slight overlap.
        pusher->transform().Translate({0.05f, 0.f, 0.f});
        Step();
    }
    EXPECT_NEAR(pusher->transform().position().x, 0.5f, 1e-4f);
    EXPECT_GT(ball->transform().position().x, 1.4f);
}

TEST_F(RigidBodyTest, FrozenRotationAxesDoNotTurn) {
    RigidBody* rb = Body("body", vec3::zero, false);
    rb->SetConstraints(kFreezeRotationX | kFreezeRotationZ);
    rb->SetAngularVelocity({3.f, 2.f, 3.f});
    Step(10);
    Vec3 e = rb->transform().eulerAngles();
    // Euler angles may come back just below 360. The shift maps 359.999 to -0.001, so a tiny
    // negative angle still counts as zero.
    EXPECT_NEAR(std::fmod(e.x + 180.f, 360.f) - 180.f, 0.f, 1e-3f);
    EXPECT_NEAR(std::fmod(e.z + 180.f, 360.f) - 180.f, 0.f, 1e-3f);
    EXPECT_GT(e.y, 1.f);
}

TEST_F(RigidBodyTest, CloneCopiesSettingsAndVelocity) {
    RigidBody* rb = Body("body", vec3::zero, false);
    rb->SetMass(7.f);
    rb->SetConstraints(kFreezeRotation);
    rb->SetVelocity({1.f, 0.f, 0.f});
    // Stepped before cloning, so the copy is taken from a body that is already moving.
    Step();
    GameObject* copy = Clone(rb->gameObject(), nullptr);
    auto* crb = copy->GetComponent<RigidBody>();
    EXPECT_FLOAT_EQ(crb->mass(), 7.f);
    EXPECT_EQ(crb->constraints(), uint32_t(kFreezeRotation));
    EXPECT_FALSE(crb->useGravity());
    EXPECT_EQ(physics().bodyCount(), 2u);
    Step();
    EXPECT_NEAR(crb->velocity().x, 1.f, 1e-5f);
    // Both start from the same place, so the copy must not lag behind the original after the
    // shared step.
    EXPECT_GT(copy->transform().position().x, rb->transform().position().x - 1e-3f);
}

TEST_F(RigidBodyTest, DisabledBodyKeepsItsVelocityForLater) {
    RigidBody* rb = Body("body", vec3::zero, false);
    rb->SetVelocity({4.f, 0.f, 0.f});
    Step();
    rb->SetEnabled(false);
    Vec3 parked = rb->transform().position();
    Step(5);
    // Compared exactly: a disabled body must not drift at all, even though it still holds a
    // velocity of 4.
    EXPECT_EQ(rb->transform().position(), parked);
    rb->SetEnabled(true);
    Step();
    EXPECT_NEAR(rb->velocity().x, 4.f, 1e-5f);
}

TEST_F(RigidBodyTest, RemovingTheBodyLeavesItsCollidersStatic) {
    RigidBody* rb = Body("body", vec3::zero, false);
    // Taken before the destroy, because the body pointer can't be used once the frame has removed
    // the component.
    GameObject* g = &rb->gameObject();
    Destroy(rb);
    world.RunFrames(1);
    EXPECT_EQ(g->GetComponent<BoxCollider>()->attachedBody(), nullptr);
    EXPECT_EQ(Physics::OverlapBox(vec3::zero, Vec3{0.1f}).size(), 1u);
}

}  // namespace
}  // namespace engine::test
