// When the controller creates and removes the yard's edge pieces: at once on a first load, animated
// on a day change while the camera looks around.
#include <gtest/gtest.h>

#include <set>

#include "game/ground/UnlockedIndicator.h"
#include "game/ground/ground_fixture.h"

using engine::Vec3;

namespace {

class GroundControllerTest : public gametest::GroundTest {
protected:
    int PiecesInScene() const {
        int n = 0;
        for (auto& t : controller->tiles()) n += PieceObjectsUnder(t.Get());
        return n;
    }
    game::UnlockedIndicator* AddIndicator(int day) {
        engine::BuildScope scope;
        engine::GameObject* obj = engine::CreateObject("Indicator");
        auto* indicator = obj->AddComponent<game::UnlockedIndicator>();
        indicator->_day = day;
        obj->SetActive(false);
        controller->_unlockedIndicators.emplace_back(indicator);
        return indicator;
    }
    // A 3 x 3 yard: the middle row opened on day 0 (default tiles), the others on day 1.
    void NineTiles() {
        std::vector<TilePlace> layout;
        for (int x = -1; x <= 1; ++x)
            for (int z = -1; z <= 1; ++z) layout.push_back({x * 4.f, z * 4.f, z == 0 ? 0 : 1, z == 0});
        AddTiles(layout);
    }
};

TEST_F(GroundControllerTest, FirstLoadCreatesEveryPieceOnceOnTheThirdFrameWithoutIndicators) {
    NineTiles();
    auto* indicator = AddIndicator(0);
    controller->FirstLoad(1);
    controller->HideIndicators();
    Frames(2);
    EXPECT_EQ(PiecesInScene(), 0);
    Frames(1);
    size_t queued = controller->borderQueue().size();
    EXPECT_GT(queued, 0u);
    EXPECT_EQ(controller->createdItems().size(), queued);
    EXPECT_EQ(PiecesInScene(), int(queued));
    std::set<const engine::GameObject*> distinct;
    for (auto& item : controller->createdItems()) distinct.insert(item->Item());
    EXPECT_EQ(distinct.size(), queued);
    for (auto& item : controller->createdItems())
        EXPECT_EQ(item->ItemChildTransform()->localScale(), Vec3{1.f}) << "no animation on a first load";
    for (auto& t : controller->tiles()) EXPECT_FALSE(t->_indicatorMesh->enabled());
    EXPECT_FALSE(indicator->gameObject().activeSelf());

    Frames(30);
    EXPECT_EQ(PiecesInScene(), int(queued)) << "nothing more comes later";
}

TEST_F(GroundControllerTest, DayChangeShrinksOldPiecesAndRaisesDefaultsThenTheCameraRevealsTheRest) {
    NineTiles();
    auto* today = AddIndicator(1);
    auto* later = AddIndicator(2);
    controller->FirstLoad(0);
    Frames(3);
    std::vector<engine::Handle<engine::GameObject>> old;
    for (auto& item : controller->createdItems()) old.emplace_back(item->Item());
    ASSERT_FALSE(old.empty());

    // The rig starts left of the yard's front and turns right over the look-around.
    game::GameCamera* rig = AddCameraRig({0.f, 0.f, -20.f}, -60.f);
    controller->OnBorderCreateScenario(1);
    EXPECT_TRUE(controller->createdItems().empty()) << "shrinking pieces are no longer listed";
    EXPECT_TRUE(today->gameObject().activeSelf());
    EXPECT_FALSE(later->gameObject().activeSelf()) << "another day's indicator is left as it was";
    for (auto& t : controller->tiles()) EXPECT_EQ(t->_indicatorMesh->enabled(), t->_day == 1);

    Frames(3);
    int defaults = 0;
    for (auto& item : controller->borderQueue()) defaults += item->Tile()->DefaultTile() ? 1 : 0;
    EXPECT_EQ(int(controller->createdItems().size()), defaults);
    for (auto& item : controller->createdItems()) EXPECT_TRUE(item->Tile()->DefaultTile());
    Frames(8);  // 0.18 s: the old pieces are still shrinking
    for (auto& o : old) EXPECT_TRUE(o);
    Frames(8);  // past 0.3 s
    for (auto& o : old) EXPECT_FALSE(o);

    // Look around: every waiting piece is created exactly once, with its grow-in.
    size_t queued = controller->borderQueue().size();
    std::vector<std::pair<engine::GameObject*, Vec3>> grown;
    for (int step = 0; step <= 420; ++step) {
        rig->transform().SetEulerAngles({0.f, -60.f + 149.f * float(step) / 420.f, 0.f});
        size_t before = controller->createdItems().size();
        controller->OnCameraLook();
        for (size_t i = before; i < controller->createdItems().size(); ++i)
            grown.emplace_back(controller->createdItems()[i]->Item(),
                               controller->createdItems()[i]->ItemChildTransform()->localScale());
        Frames(1);
    }
    EXPECT_TRUE(controller->waitingForCamera().empty());
    EXPECT_EQ(controller->createdItems().size(), queued);
    EXPECT_EQ(PiecesInScene(), int(queued));
    EXPECT_EQ(int(grown.size()), int(queued) - defaults);
    for (auto& [obj, scale] : grown) {
        EXPECT_EQ(scale, Vec3{0.5f}) << "grows in from half size";
        EXPECT_NEAR(obj->transform().GetChild(0)->localScale().y, 1.f, 1e-4f) << "and settles at full size";
    }

    controller->HideIndicators();
    EXPECT_FALSE(today->gameObject().activeSelf());
    for (auto& t : controller->tiles()) EXPECT_FALSE(t->_indicatorMesh->enabled());
}

TEST_F(GroundControllerTest, PiecesOutOfViewAreDroppedWithTheNextDay) {
    NineTiles();
    AddCameraRig({0.f, 0.f, -20.f}, 90.f);  // looking away from the yard the whole time
    controller->FirstLoad(0);
    Frames(3);
    controller->OnBorderCreateScenario(1);
    Frames(3);
    size_t waiting = controller->waitingForCamera().size();
    ASSERT_GT(waiting, 0u);
    for (int i = 0; i < 60; ++i) {
        controller->OnCameraLook();
        Frames(1);
    }
    EXPECT_EQ(controller->waitingForCamera().size(), waiting);
    controller->FirstLoad(2);
    EXPECT_TRUE(controller->waitingForCamera().empty());
    Frames(3);
    EXPECT_EQ(PiecesInScene(), int(controller->borderQueue().size()));
}

// The view test reads the tile in the rig's own frame and compares it with the rig's world
// position. The cases are placed so that reading the tile in world axes, or comparing the rig-local
// point with the rig's origin, would decide each of them the other way.
TEST_F(GroundControllerTest, TheViewTestComparesTheRigLocalTileWithTheRigsWorldPosition) {
    struct Case {
        Vec3 rig;
        float yaw;
        Vec3 tile;
        bool created;
    };
    const Case cases[] = {
        {{0.f, 0.f, -20.f}, 90.f, {0.f, 0.f, 0.f}, false},   // rig-local (-20, 0, 0): 20 to the side
        {{15.f, 0.f, 0.f}, 90.f, {20.f, 0.f, -12.f}, true},  // rig-local (12, 0, 5): ahead, 3 aside
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "tile " << k.tile.x << "," << k.tile.z);
        AddTiles({{-40.f, -40.f, 0, true}, {k.tile.x, k.tile.z, 1, false}});
        game::GameCamera* rig = AddCameraRig(k.rig, k.yaw);
        controller->FirstLoad(0);
        Frames(3);
        controller->OnBorderCreateScenario(1);
        Frames(3);
        size_t waiting = controller->waitingForCamera().size();
        ASSERT_GT(waiting, 0u);
        controller->OnCameraLook();
        EXPECT_EQ(controller->waitingForCamera().empty(), k.created);
        if (!k.created) {
            EXPECT_EQ(controller->waitingForCamera().size(), waiting);
        }
        engine::Destroy(&rig->gameObject());
        for (auto& t : controller->tiles()) engine::Destroy(&t->gameObject());
        Frames(1);
    }
}

TEST_F(GroundControllerTest, RemovingBeforeAnythingWasCreatedOnlyStartsTheList) {
    AddTiles({{0, 0}});
    controller->DestroyPreviousItems();
    EXPECT_TRUE(controller->createdItems().empty());
    controller->OnBorderCreateScenario(0);  // a day change with nothing standing yet
    Frames(3);
    EXPECT_EQ(controller->createdItems().size(), 0u) << "the lone tile is not a default tile";
    EXPECT_EQ(controller->waitingForCamera().size(), 8u);
}

// An edge piece blocks the crane only while it stands: at once when created without animation, at
// the end of its grow-in during the look-around, and no more from the moment it starts shrinking.
TEST_F(GroundControllerTest, PiecesAreSolidOnlyWhileTheyStand) {
    for (const char* name : {"Big", "Small", "Column", "FenceA", "FenceB"})
        engine::Template::Register(std::string("Test") + name, [name] {
            engine::GameObject* root = engine::CreateObject(name);
            engine::CreateObject("Body", &root->transform());
            root->AddComponent<engine::BoxCollider>(Vec3{4.f, 0.7f, 0.5f});
            return root;
        });
    auto solid = [](const game::BorderItemPtr& item) {
        return item->Item()->GetComponent<engine::BoxCollider>()->enabled();
    };
    NineTiles();
    controller->FirstLoad(0);
    Frames(3);
    std::vector<engine::Handle<engine::BoxCollider>> old;
    for (auto& item : controller->createdItems()) {
        EXPECT_TRUE(solid(item));
        old.emplace_back(item->Item()->GetComponent<engine::BoxCollider>());
    }

    AddCameraRig({0.f, 0.f, -20.f}, 0.f);
    controller->OnBorderCreateScenario(1);
    for (auto& c : old) EXPECT_FALSE(c->enabled()) << "shrinking away";
    Frames(3);
    for (auto& item : controller->createdItems()) EXPECT_TRUE(solid(item)) << "a default tile's piece";
    size_t defaults = controller->createdItems().size();
    controller->OnCameraLook();
    ASSERT_GT(controller->createdItems().size(), defaults) << "the rig sees the front row";
    game::BorderItemPtr grown = controller->createdItems().back();
    EXPECT_FALSE(solid(grown));
    Frames(40);  // past the grow to 1.2, settling
    EXPECT_FALSE(solid(grown));
    Frames(10);  // 0.75 s: it stands
    EXPECT_TRUE(solid(grown));
}

}  // namespace
