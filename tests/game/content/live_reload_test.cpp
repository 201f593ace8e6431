// A designer's live reload: a saved change to a watched content copy rebuilds the current location
// from it; a broken file leaves the game as it was and shows its line until it is mended.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/boot.h"
#include "content/content_check.h"
#include "content/content_watch.h"
#include "engine/physics/layers.h"
#include "engine/ui/text.h"
#include "game/collection/CollactableCube.h"
#include "game/content/content_copy_fixture.h"
#include "game/game_fixture.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundTile.h"
#include "game/progression/LevelController.h"
#include "game/progression/LocationSettings.h"

namespace {

class LiveReloadTest : public gametest::GameTest {
protected:
    void TearDown() override {
        content::Load({FERROUS_CONTENT_DIR, ""});
        engine::Layers::Reset();
        GameTest::TearDown();
    }
    game::CollactableCube* Piece(int identifier) {
        auto* settings = game::LevelController::Instance->LocationSettings();
        if (!settings) return nullptr;
        for (auto* cube : settings->gameObject().GetComponentsInChildren<game::CollactableCube>(true))
            if (cube->_identifier == identifier) return cube;
        return nullptr;
    }
    int TileDay(float x, float z) {
        auto* ground = game::LevelController::Instance->LocationSettings()->GroundController();
        for (auto& tile : ground->tiles()) {
            engine::Vec3 p = tile->transform().position();
            if (std::abs(p.x - x) < 0.01f && std::abs(p.z - z) < 0.01f) return tile->_day;
        }
        return -1;
    }
    std::string ShownError() {
        engine::GameObject* line = engine::World::Current().Find("ContentError");
        auto* text = line ? line->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : std::string();
    }
    // Looks at the folder until a change has held still, then lets the rebuild run.
    void Watch(content::ContentWatch& watch) {
        for (int look = 0; look < 3; ++look) {
            clock += 0.3;
            watch.Update(clock);
            Frames(2);
        }
        Seconds(0.5f);
    }
    double clock = 0.0;
};

TEST_F(LiveReloadTest, AChangedPieceAndTileRebuildTheDayAndABrokenFileWaitsUntilMended) {
    gametest::ContentCopy copy("live-reload");
    const std::string dir = copy.dir.string();
    content::Load({dir, ""});
    content::BuildMainScene();
    Frames(60);
    ASSERT_NE(game::LevelController::Instance->LocationSettings(), nullptr);
    content::ContentWatch watch(
        {dir, ""}, [](const std::string& d) { return content::CheckContentApart(FERROUS_EXE, d); });

    // The first piece of day 1 three kilograms heavier, and a tile of day 2 open from day 1.
    nlohmann::json junk = nlohmann::json::parse(copy.Read("junk/scrapyard.json"));
    nlohmann::json& piece = junk["days"][0]["pieces"][0];
    const int identifier = piece[1];
    const float weight = float(piece[2]) + 3.f;
    piece[2] = weight;
    nlohmann::json ground = nlohmann::json::parse(copy.Read("ground/scrapyard.json"));
    nlohmann::json* moved = nullptr;
    for (auto& t : ground["tiles"])
        if (t[2] == 2) moved = &t;
    ASSERT_NE(moved, nullptr);
    (*moved)[2] = 0;
    const float tx = (*moved)[0], tz = (*moved)[1];
    ASSERT_EQ(TileDay(tx, tz), 2);
    ASSERT_NE(Piece(identifier), nullptr);
    copy.Write("junk/scrapyard.json", junk.dump(2));
    copy.Write("ground/scrapyard.json", ground.dump(2));
    Watch(watch);
    ASSERT_NE(Piece(identifier), nullptr);
    EXPECT_FLOAT_EQ(Piece(identifier)->GetItemWeight(), weight);
    EXPECT_EQ(Piece(identifier)->gameObject().layer(), game::CollactableCube::ActiveJunkLayer)
        << "the magnet's class sorted the new pieces";
    EXPECT_EQ(TileDay(tx, tz), 0);
    EXPECT_EQ(game::LevelController::Instance->currentDay(), 0);
    EXPECT_EQ(ShownError(), "");

    // Broken: nothing is reloaded, the line names the file; mended: the line goes.
    std::string arrow = copy.Read("arrow.json");
    copy.Write("arrow.json", "{ \"broken\": ");
    game::CollactableCube* before = Piece(identifier);
    Watch(watch);
    EXPECT_NE(ShownError().find("arrow.json"), std::string::npos) << ShownError();
    EXPECT_EQ(Piece(identifier), before) << "the running location is left as it was";
    copy.Write("arrow.json", arrow);
    Watch(watch);
    EXPECT_EQ(ShownError(), "");
    EXPECT_FLOAT_EQ(Piece(identifier)->GetItemWeight(), weight);
}

}  // namespace
