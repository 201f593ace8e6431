/*
 * Checks which enter and leave calls a trigger overlap produces, and in what order. Each test
 * places colliders, runs steps or whole frames, and reads the TriggerLog components that record
 * the calls on each object. An overlapping pair is remembered between steps: it reports one enter
 * when it begins and one leave when it ends, whether through movement, disabling, destruction or a
 * layer change. Several tests change the world from inside a callback, while calls for the same
 * step may still be waiting.
 */
#include <algorithm>

#include "physics_fixture.h"

namespace engine::test {
namespace {

class TriggerTest : public PhysicsTest {
protected:
    // A trigger at x and a solid box at the origin, each with a log.
    void Build(float triggerX) {
        trigger = Box("trigger", {triggerX, 0.f, 0.f}, vec3::one, true);
        solid = Box("solid", vec3::zero);
        tlog = trigger->AddComponent<TriggerLog>();
        slog = solid->AddComponent<TriggerLog>();
    }
    // Build overwrites these, so a test that calls it again has to destroy the earlier pair first.
    // They aren't cleared when an object dies.
    GameObject* trigger = nullptr;
    GameObject* solid = nullptr;
    TriggerLog* tlog = nullptr;
    TriggerLog* slog = nullptr;
};

TEST_F(TriggerTest, CrossingAnotherEntersOnceAndLeavesOnce) {
    Build(-3.f);
    // Sweep from x = -3 to x = +3 in steps of 0.1: overlapping while |x| < 1.
    for (int i = 0; i <= 60; ++i) {
        trigger->transform().SetPosition({-3.f + 0.1f * float(i), 0.f, 0.f});
        Step();
    }
    EXPECT_EQ(tlog->enters, 1);
    EXPECT_EQ(tlog->leaves, 1);
    EXPECT_EQ(slog->log, (std::vector<std::string>{"enter trigger", "leave trigger"}));
    // The pair has to be forgotten after the leave, not only reported.
    EXPECT_EQ(physics().triggerPairCount(), 0u);
}

TEST_F(TriggerTest, TwoTriggersMeetEachOther) {
    Build(5.f);
    solid->GetComponent<BoxCollider>()->SetTrigger(true);
    Step();
    trigger->transform().SetPosition({0.5f, 0.f, 0.f});
    // Three steps with the overlap unchanged: a lasting pair must not report its enter again.
    Step(3);
    EXPECT_EQ(tlog->enters, 1);
    EXPECT_EQ(slog->enters, 1);
}

// Each case ends an overlap without moving anything apart. The checks read the trigger's log,
// since the trigger object outlives the removal in all five cases.
TEST_F(TriggerTest, LeavesOnceWhenTakenOutMidOverlap) {
    struct Case {
        const char* name;
        std::function<void(GameObject* trigger, GameObject* solid)> takeOut;
    };
    const Case cases[] = {
        {"disable the trigger",
         [](GameObject* t, GameObject*) { t->GetComponent<BoxCollider>()->SetEnabled(false); }},
        {"disable the solid",
         [](GameObject*, GameObject* s) { s->GetComponent<BoxCollider>()->SetEnabled(false); }},
        {"deactivate the solid", [](GameObject*, GameObject* s) { s->SetActive(false); }},
        {"destroy the solid", [](GameObject*, GameObject* s) { Destroy(s); }},
        {"layer that no longer meets",
         [](GameObject*, GameObject* s) {
             // Both layers meet by default, so the matrix has to be changed as well; moving the
             // solid to layer 8 alone would leave the pair intact.
             Layers::SetLayerCollision(0, 8, false);
             s->SetLayer(8);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case edits the matrix, so every round starts from the default table.
        Layers::Reset();
        Build(0.5f);
        // Whole frames rather than bare steps, because destroyed objects are released at the end
        // of a frame. A frame lasts 1/60 s and a step 0.02 s, so a single frame need not contain a
        // step.
        world.RunFrames(3);
        ASSERT_EQ(tlog->enters, 1);
        // One case destroys the solid, after which the raw pointer is no longer usable; the handle
        // yields null then, and the cleanup skips it.
        Handle<GameObject> solidHandle(solid);
        c.takeOut(trigger, solid);
        world.RunFrames(5);
        EXPECT_EQ(tlog->enters, 1);
        EXPECT_EQ(tlog->leaves, 1);
        EXPECT_EQ(physics().triggerPairCount(), 0u);
        Destroy(trigger);
        if (GameObject* s = solidHandle.Get()) Destroy(s);
        // Lets the destroys take effect before the next Build, so no collider of this round
        // overlaps the new pair.
        world.RunFrames(1);
    }
}

TEST_F(TriggerTest, ReenablingInsideEntersAgain) {
    Build(0.5f);
    Step();
    auto* box = solid->GetComponent<BoxCollider>();
    box->SetEnabled(false);
    Step();
    box->SetEnabled(true);
    Step();
    EXPECT_EQ(tlog->log, (std::vector<std::string>{"enter solid", "leave solid", "enter solid"}));
}

TEST_F(TriggerTest, LayerChangeBackToMeetingEntersAgain) {
    Layers::SetLayerCollision(0, 8, false);
    Build(0.5f);
    Step();
    // The distance never changes; only the layer ends and restarts the pair: enter on 0, leave on
    // 8, enter again on 0.
    solid->SetLayer(8);
    Step();
    solid->SetLayer(0);
    Step();
    EXPECT_EQ(tlog->enters, 2);
    EXPECT_EQ(tlog->leaves, 1);
}

TEST_F(TriggerTest, CollisionMatrixBlocksThePair) {
    Layers::SetLayerCollision(14, 15, false);
    Build(0.5f);
    // Moved before the first step, so the pair never begins and no leave is due either. The extra
    // box shares layer 15 with the trigger and shows that the trigger still works.
    trigger->SetLayer(15);
    solid->SetLayer(14);
    GameObject* other = Box("other", {0.f, 0.f, 0.5f});
    other->SetLayer(15);
    Step(3);
    EXPECT_EQ(tlog->log, (std::vector<std::string>{"enter other"}));
}

TEST_F(TriggerTest, KinematicTriggerMovedByItsTransformMeetsAStaticCollider) {
    // A magnet-like rig: a kinematic body with a trigger box, driven by setting its transform.
    GameObject* magnet = CreateObject("magnet");
    auto* body = magnet->AddComponent<RigidBody>();
    body->SetKinematic(true);
    magnet->AddComponent<BoxCollider>(vec3::one, vec3::zero, true);
    auto* log = magnet->AddComponent<TriggerLog>();
    // The trigger is added at the origin, where the junk also goes, but no step runs until it has
    // been moved away, so nothing is logged.
    magnet->transform().SetPosition({0.f, 5.f, 0.f});
    Box("junk", vec3::zero);
    world.RunFrames(3);
    EXPECT_EQ(log->enters, 0);
    // Unit boxes overlap when their centres are less than 1 apart; 0.8 gives an overlap of 0.2.
    magnet->transform().SetPosition({0.f, 0.8f, 0.f});
    world.RunFrames(3);
    EXPECT_EQ(log->log, (std::vector<std::string>{"enter junk"}));
    magnet->transform().SetPosition({0.f, 5.f, 0.f});
    world.RunFrames(3);
    EXPECT_EQ(log->leaves, 1);
}

TEST_F(TriggerTest, StaticTriggerMeetsAStaticColliderMovedByItsTransform) {
    // Junk moved by tweens must keep meeting trigger volumes.
    Build(10.f);
    world.RunFrames(5);
    // Neither object has a body, so the pair has to be found from the changed transform alone.
    // Centres 0.5 apart overlap by half a box.
    solid->transform().SetPosition({9.5f, 0.f, 0.f});
    world.RunFrames(2);
    EXPECT_EQ(tlog->enters, 1);
}

TEST_F(TriggerTest, TriggerOnAChildOfADynamicBodyFollowsIt) {
    GameObject* car = CreateObject("car");
    auto* rb = car->AddComponent<RigidBody>();
    rb->SetUseGravity(false);
    car->AddComponent<BoxCollider>();
    GameObject* sensor = CreateObject("sensor", &car->transform());
    sensor->AddComponent<BoxCollider>(vec3::one, vec3::zero, true);
    auto* log = sensor->AddComponent<TriggerLog>();
    auto* carLog = car->AddComponent<TriggerLog>();
    auto* padLog = Box("pad", {10.f, 0.f, 0.f}, vec3::one, true)->AddComponent<TriggerLog>();
    rb->SetVelocity({10.f, 0.f, 0.f});
    // Two seconds at 10 units per second carry the car from 0 to about 20. It overlaps the pad
    // between x 9 and 11, so both the enter and the leave fall within the run.
    world.RunFrames(120);
    // The sensor sits inside the car's own box the whole time, yet logs only the pad: colliders of
    // one body don't form a pair.
    EXPECT_EQ(log->log, (std::vector<std::string>{"enter pad", "leave pad"}));
    // The body's object hears of its colliders' triggers too: the sensor's and its own box's.
    EXPECT_EQ(carLog->enters, 2);
    // The car's two colliders reach the pad together, so the order of their calls is not fixed.
    std::sort(padLog->log.begin(), padLog->log.end());
    EXPECT_EQ(padLog->log,
              (std::vector<std::string>{"enter car", "enter sensor", "leave car", "leave sensor"}));
}

TEST_F(TriggerTest, CallbacksReachEveryEnabledComponentOfBothObjects) {
    Build(0.5f);
    auto* second = trigger->AddComponent<TriggerLog>();
    auto* off = trigger->AddComponent<TriggerLog>();
    off->SetEnabled(false);
    Step();
    EXPECT_EQ(tlog->enters, 1);
    EXPECT_EQ(second->enters, 1);
    EXPECT_EQ(off->enters, 0);
    EXPECT_EQ(slog->enters, 1);
}

TEST_F(TriggerTest, CalleeMayDestroyBothObjects) {
    Build(0.5f);
    GameObject* third = Box("third", {0.5f, 0.5f, 0.f});
    std::vector<std::string> calls;
    // The logs die with their objects, so the calls are also written to a vector owned by the
    // test.
    tlog->outside = &calls;
    slog->outside = &calls;
    third->AddComponent<TriggerLog>()->outside = &calls;
    // Destroys the object whose component is running, together with both partners, while further
    // calls of this step are still due.
    tlog->onEnter = [&](Collider&) {
        Destroy(solid);
        Destroy(third);
        Destroy(trigger);
    };
    world.RunFrames(3);
    // The first enter destroyed everything: no further call reaches the dead objects.
    ASSERT_EQ(calls.size(), 1u);
    // Only the prefix is checked, because either the solid or the third box may be the first
    // partner reported.
    EXPECT_TRUE(calls[0].starts_with("trigger enter "));
    EXPECT_EQ(physics().triggerPairCount(), 0u);
    EXPECT_EQ(physics().colliderCount(), 0u);
}

TEST_F(TriggerTest, DestroyedInASlowFrameLeavesOnceAtTheNextStep) {
    // A frame of 0.08 s runs four steps; the collider destroyed in the first one's callback is gone
    // for the second, and its memory lives until the end of the frame.
    Build(0.5f);
    tlog->onEnter = [&](Collider& other) { Destroy(&other.gameObject()); };
    // The first step enters and destroys, the second reports the leave. That call still reads the
    // name of the destroyed object, which is why its memory has to last for the whole frame.
    world.Frame(0.08f);
    EXPECT_EQ(tlog->log, (std::vector<std::string>{"enter solid", "leave solid"}));
    // By now the object has been released; that must not produce a second leave.
    world.RunFrames(2);
    EXPECT_EQ(tlog->leaves, 1);
    EXPECT_EQ(physics().colliderCount(), 1u);
}

TEST_F(TriggerTest, CalleeMayDisableTheOtherCollider) {
    Build(0.5f);
    tlog->onEnter = [&](Collider& other) { other.SetEnabled(false); };
    Step();
    // Both calls come out of a single step: the leave doesn't wait for the next one.
    EXPECT_EQ(tlog->log, (std::vector<std::string>{"enter solid", "leave solid"}));
    // The solid's own enter is dropped: its pair ended before it was told.
    EXPECT_EQ(slog->log, (std::vector<std::string>{"leave trigger"}));
}

TEST_F(TriggerTest, ColliderAddedBeforeItsBodyJoinsTheBody) {
    GameObject* g = CreateObject("car");
    g->AddComponent<BoxCollider>();
    auto* rb = g->AddComponent<RigidBody>();
    // Joining and leaving a body take effect at once, with no step in between.
    EXPECT_EQ(g->GetComponent<BoxCollider>()->attachedBody(), rb);
    rb->SetEnabled(false);
    EXPECT_EQ(g->GetComponent<BoxCollider>()->attachedBody(), nullptr);
}

TEST_F(TriggerTest, ClonesGetTheirOwnSimulationObjects) {
    Build(0.5f);
    Step();
    GameObject* copy = Clone(*trigger, nullptr);
    auto* copyLog = copy->GetComponent<TriggerLog>();
    // Cleared so that only calls from the copy's own overlaps are compared, whatever the log held
    // after cloning.
    copyLog->log.clear();
    Step();
    // The copy meets the solid box and the original trigger.
    std::sort(copyLog->log.begin(), copyLog->log.end());
    EXPECT_EQ(copyLog->log, (std::vector<std::string>{"enter solid", "enter trigger"}));
    // The copy registers a collider of its own rather than sharing the original's: two from Build
    // plus one.
    EXPECT_EQ(physics().colliderCount(), 3u);
    EXPECT_TRUE(copy->GetComponent<BoxCollider>()->isTrigger());
}

}  // namespace
}  // namespace engine::test
