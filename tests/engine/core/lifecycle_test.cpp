/*
 * Records component hooks as "tag:hook" strings and compares the whole sequence after each step,
 * so an extra, lost or misplaced call fails the test. Recorder components write through g_events
 * into the fixture's list while the World runs frames. Creation and enabling happen at once unless
 * the object is inactive or a BuildScope is open; first-frame and frame hooks wait for RunFrames.
 * Destroy empties handles immediately but leaves the disable and destroy hooks to the end of the
 * next frame run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"

using namespace engine;

namespace {

// Points at the running test's list, or is null between tests; Recorder drops notes while it is
// null.
std::vector<std::string>* g_events = nullptr;

class Recorder : public Component {
public:
    explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
    std::string tag;
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override { Note("frame"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void Note(const char* what) {
        if (g_events) g_events->push_back(tag + ":" + what);
    }
};

// TearDown clears g_events before the members are destroyed, so hooks run while the World goes
// away are not recorded. The World is declared last and therefore goes first, while the list still
// exists.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_events = &events; }
    void TearDown() override { g_events = nullptr; }
    std::vector<std::string> events;
    World world;
};

using Events = std::vector<std::string>;

TEST_F(LifecycleTest, HooksRunInContractOrder) {
    GameObject* obj = CreateObject("a");
    obj->AddComponent<Recorder>();
    EXPECT_EQ(events, (Events{"r:create", "r:enable"}));
    world.RunFrames(2);
    EXPECT_EQ(events, (Events{"r:create", "r:enable", "r:first", "r:frame", "r:frame"}));
    events.clear();
    Destroy(obj);
    EXPECT_TRUE(events.empty()) << "destruction waits for the end of the frame";
    world.RunFrames(1);
    EXPECT_EQ(events, (Events{"r:disable", "r:destroy"}));
}

TEST_F(LifecycleTest, ObjectCreatedInactiveIsCreatedOnFirstActivation) {
    GameObject* obj = CreateObject("a");
    obj->SetActive(false);
    obj->AddComponent<Recorder>();
    world.RunFrames(1);
    EXPECT_TRUE(events.empty());
    // Activation runs the postponed create hook before enable. The later off and on adds only
    // disable and enable, since creation happens once.
    obj->SetActive(true);
    EXPECT_EQ(events, (Events{"r:create", "r:enable"}));
    obj->SetActive(false);
    obj->SetActive(true);
    EXPECT_EQ(events, (Events{"r:create", "r:enable", "r:disable", "r:enable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotEnabled) {
    GameObject* obj = CreateObject("a");
    {
        // Without the scope, create and enable would already have run inside AddComponent, before
        // SetEnabled(false) could take effect.
        BuildScope scope;
        obj->AddComponent<Recorder>()->SetEnabled(false);
    }
    world.RunFrames(1);
    EXPECT_EQ(events, (Events{"r:create"}));
}

// Creates its child from within a frame, once only; without the flag each further frame would add
// another Recorder.
class Spawner : public Component {
public:
    bool spawned = false;
    void OnFrame() override {
        if (spawned) return;
        spawned = true;
        CreateObject("child")->AddComponent<Recorder>("late");
    }
};

// The child gets create and enable during the spawning frame, but its first and frame hooks wait
// for the next one, although the spawning frame was still under way.
TEST_F(LifecycleTest, ObjectCreatedDuringAFrameStartsOnTheNextFrame) {
    CreateObject("s")->AddComponent<Spawner>();
    world.RunFrames(1);
    EXPECT_EQ(events, (Events{"late:create", "late:enable"}));
    world.RunFrames(1);
    EXPECT_EQ(events, (Events{"late:create", "late:enable", "late:first", "late:frame"}));
}

TEST_F(LifecycleTest, HandlesReadAbsentFromTheDestroyCall) {
    GameObject* parent = CreateObject("p");
    GameObject* child = CreateObject("c", &parent->transform());
    Recorder* rec = child->AddComponent<Recorder>();
    Handle<GameObject> hp(parent);
    Handle<Recorder> hr(rec);
    Handle<Transform> ht(&child->transform());
    // Only the parent is named, yet handles to the child's component and transform empty too:
    // destruction covers the subtree.
    Destroy(parent);
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hr);
    EXPECT_FALSE(ht);
    world.RunFrames(1);
    EXPECT_EQ(world.ObjectCount(), 0u);
    // A new object reusing the slot must not revive the old handle.
    CreateObject("new");
    EXPECT_FALSE(hp);
}

TEST_F(LifecycleTest, DestroyedObjectGetsNoMoreFrames) {
    GameObject* obj = CreateObject("a");
    obj->AddComponent<Recorder>();
    world.RunFrames(1);
    events.clear();
    Destroy(obj);
    world.RunFrames(2);
    EXPECT_EQ(events, (Events{"r:disable", "r:destroy"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameTime) {
    GameObject* obj = CreateObject("a");
    Handle<GameObject> h(obj);
    Destroy(obj, 0.5f);
    // Half a second is 30 frames at 60 a second. Checking after 29 and 31 brackets the moment
    // without depending on how rounding falls on frame 30.
    world.RunFrames(29);
    EXPECT_TRUE(h);
    world.RunFrames(2);
    EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, BuildScopeDefersHooksUntilWiringIsDone) {
    Recorder* a;
    {
        BuildScope scope;
        a = CreateObject("a")->AddComponent<Recorder>();
        // The hooks read the tag when the scope closes, so they report "wired" rather than the
        // default "r".
        a->tag = "wired";
        EXPECT_TRUE(events.empty());
    }
    EXPECT_EQ(events, (Events{"wired:create", "wired:enable"}));
}

}  // namespace
