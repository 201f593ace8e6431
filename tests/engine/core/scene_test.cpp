/*
 * Covers scenes built by registered functions and objects built by copying or from recipes.
 * LoadAdditive returns an operation to poll while the World runs frames; the loaded callback fires
 * once, and the finished scene's roots are reached through the operation's sceneId. Clone copies
 * an existing hierarchy and redirects its inner handles, while a Template runs its recipe anew for
 * each instance.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"

using namespace engine;

namespace {

// Holds a handle so the clone test can see which object it refers to after copying.
class Marker : public Component {
public:
    Handle<GameObject> other;
};

TEST(Scenes, AdditiveLoadNotifiesThenFinishesAndUnloadDestroys) {
    World world;
    SceneManager::RegisterBuilder("Yard", [] {
        CreateObject("ground");
        CreateObject("crane");
    });
    std::vector<std::string> order;
    SceneManager::SubscribeLoaded([&](const Scene& s) { order.push_back("loaded " + s.name); });
    auto op = SceneManager::LoadAdditive("Yard");
    int frames = 0;
    // Loading moves on only when frames run, so the loop must drive the World itself. Progress
    // stays below 1 until isDone, then reads exactly 1.
    while (!op->isDone) {
        EXPECT_LT(op->progress, 1.f);
        world.RunFrames(1);
        ++frames;
    }
    EXPECT_EQ(op->progress, 1.f);
    EXPECT_EQ(order, (std::vector<std::string>{"loaded Yard"}));
    EXPECT_GE(frames, 2);
    auto roots = SceneManager::RootObjects(op->sceneId);
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name(), "ground");
    // A handle is kept because a raw pointer could not be tested after the unload; it reads empty
    // once the object is gone.
    Handle<GameObject> h(roots[0]);
    SceneManager::Unload("Yard");
    world.RunFrames(1);
    EXPECT_FALSE(h);
    EXPECT_EQ(SceneManager::Find("Yard"), nullptr);
}

// An unregistered name gives a finished, failed operation rather than null, so callers can poll it
// as usual without running a frame.
TEST(Scenes, UnknownSceneFailsAtOnceWithALogLine) {
    World world;
    LogCapture log;
    auto op = SceneManager::LoadAdditive("Nowhere");
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST(Templates, CloneRemapsInternalReferencesAndNamesTheCopy) {
    World world;
    GameObject* root = CreateObject("Card");
    GameObject* child = CreateObject("Icon", &root->transform());
    GameObject* outside = CreateObject("Outside");
    Marker* m = root->AddComponent<Marker>();
    // One handle points inside the tree to be cloned and the other outside it, to tell the two
    // treatments apart.
    m->other = Handle<GameObject>(child);
    Marker* m2 = child->AddComponent<Marker>();
    m2->other = Handle<GameObject>(outside);

    GameObject* copy = Clone(*root);
    EXPECT_EQ(copy->name(), "Card(Clone)");
    ASSERT_EQ(copy->transform().childCount(), 1);
    GameObject* copyChild = &copy->transform().GetChild(0)->gameObject();
    EXPECT_EQ(copyChild->name(), "Icon");
    // The copied root refers to the copied child, not the original Icon, while the reference to
    // Outside is kept as it was.
    EXPECT_EQ(copy->GetComponent<Marker>()->other.Get(), copyChild);
    EXPECT_EQ(copyChild->GetComponent<Marker>()->other.Get(), outside);
}

TEST(Templates, RecipeBuildsAFreshHierarchy) {
    World world;
    Template::Register("Coin", [] {
        GameObject* g = CreateObject("Coin");
        CreateObject("Face", &g->transform());
        return g;
    });
    GameObject* a = Template::Named("Coin").Instantiate({1, 2, 3}, kIdentity);
    GameObject* b = Template::Named("Coin").Instantiate();
    EXPECT_NE(a, b);
    // The recipe names its object "Coin"; instantiating adds the same suffix as Clone does.
    EXPECT_EQ(a->name(), "Coin(Clone)");
    EXPECT_EQ(a->transform().position(), Vec3(1, 2, 3));
    EXPECT_EQ(b->transform().childCount(), 1);
}

}  // namespace
