#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene.h"
#include "engine/platform/pref_store.h"
#include "engine/platform/prefs.h"
#include "game/vehicles/proving_fixture.h"

namespace {

class DiggingTileGroupTest : public gametest::ProvingTest {
public:
    void SetUp() override {
        ProvingTest::SetUp();
        store = std::make_unique<engine::PrefStore>(":memory:");
        engine::Prefs::Use(store.get());
        engine::SceneManager::RegisterBuilder("DigField",
                                              [] { gametest::ProvingTest::MakeGroup("field", 4); });
    }
    void TearDown() override {
        engine::Prefs::Use(nullptr);
        ProvingTest::TearDown();
    }

    game::DiggingTileGroup* LoadField() {
        auto op = engine::SceneManager::LoadAdditive("DigField");
        while (!op->isDone) Frames(1);
        Frames(1);  // the group's first frame
        return engine::World::Current().Find("TileGroup field")->GetComponent<game::DiggingTileGroup>();
    }
    void LeaveField() {
        engine::SceneManager::Unload("DigField");
        Frames(1);
    }
    static std::vector<bool> Present(const game::DiggingTileGroup& g) {
        std::vector<bool> out;
        for (auto& t : g.tiles) out.push_back(t->gameObject().activeSelf());
        return out;
    }

    std::unique_ptr<engine::PrefStore> store;
};

// Leaving the scene saves one entry per tile; coming back, the dug tile stays gone and the partly
// dug one is whole again at its placed height.
TEST_F(DiggingTileGroupTest, LeavingAndComingBackKeepsDugTilesGoneAndPartlyDugOnesWhole) {
    game::DiggingTileGroup* g = LoadField();
    EXPECT_EQ(Present(*g), (std::vector<bool>{true, true, true, true}));
    for (int i = 0; i < 10; ++i) g->tiles[2]->Cut(0.1f);
    g->tiles[1]->Cut(0.5f);
    LeaveField();
    EXPECT_EQ(engine::Prefs::GetString("field"), "1_1_0_1_");

    g = LoadField();
    EXPECT_EQ(Present(*g), (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(g->tiles[1]->transform().localPosition().y, 0.f);
    LeaveField();
    EXPECT_EQ(engine::Prefs::GetString("field"), "1_1_0_1_");
}

// A short or damaged saved string: the entries missing or not whole numbers count as present, the
// readable zeros still take their tiles, and one warning line names the group.
TEST_F(DiggingTileGroupTest, ShortOrUnreadableSavedEntriesCountAsPresentWithOneWarning) {
    struct Case {
        const char* saved;
        std::vector<bool> present;
        bool warns;
    };
    const Case cases[] = {
        {"0_1_0_1_", {false, true, false, true}, false},
        {"0_1_0_1", {false, true, false, true}, false},    // the last separator lost
        {"1_1_0_1_0_", {true, true, false, true}, false},  // an entry beyond the tiles is ignored
        {"1_0_", {true, false, true, true}, true},
        {"", {true, true, true, true}, true},
        {"1_x_0_1_", {true, true, false, true}, true},
        {"0.5_0_ 0_1_", {true, false, true, true}, true},
        {"1__0_1_", {true, true, false, true}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.saved);
        engine::Prefs::SetString("field", k.saved);
        log.Clear();
        game::DiggingTileGroup* g = LoadField();
        EXPECT_EQ(Present(*g), k.present);
        EXPECT_EQ(log.Count("field"), k.warns ? 1 : 0);
        LeaveField();
    }
}

}  // namespace
