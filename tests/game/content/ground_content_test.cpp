// The shipped yards: where their tiles open, what the camera reveals on a day change, and how a
// broken ground file is reported.
#include <gtest/gtest.h>

#include <set>

#include "content/boot.h"
#include "content/ground_data.h"
#include "content/json_util.h"
#include "content/production_data.h"
#include "engine/physics/layers.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/content_copy_fixture.h"
#include "game/game_fixture.h"
#include "game/ground/GroundController.h"
#include "game/progression/LevelController.h"
#include "game/progression/LocationSettings.h"

namespace {

// Runs the shipped yards in the real main scene. Both tests declare a new engine::World before
// each StartAt, so every location is built in a world of its own.
class ShippedYardTest : public gametest::GameTest {
protected:
    // Layers::Reset is static, so layer state would outlive this test's world if it were not put
    // back here.
    void TearDown() override {
        engine::Layers::Reset();
        GameTest::TearDown();
    }
    // Starts the game in location `index` and plays until the first day is on.
    void StartAt(int index) {
        engine::Prefs::Use(nullptr);
        // The location reaches the scene only through this preference, since BuildMainScene takes
        // no argument; it must be set before the scene is built.
        engine::Prefs::SetInt("_currentLocationIndex", index);
        content::Load({FERROUS_CONTENT_DIR, ""});
        content::BuildMainScene();
        Frames(60);
    }
    game::LocationSettings* Settings() { return game::LevelController::Instance->LocationSettings(); }
    game::GroundController* Ground() { return Settings()->GroundController(); }
};

TEST_F(ShippedYardTest, JunkStationSpawnAndPadStandOnGroundThatIsOpenThatDay) {
    content::Load({FERROUS_CONTENT_DIR, ""});
    const auto& flow = content::Flow();
    for (size_t i = 0; i < flow.locations.size(); ++i) {
        const std::string key = flow.locations[i].key;
        SCOPED_TRACE(key);
        const content::GroundData yard = content::Ground().at(key);  // a copy: StartAt loads again
        // A tile counts as open from its own day onwards: one with day 1 passes for days 1 and 2
        // but not for day 0. A spot without a tile is never open.
        auto openOn = [&](float x, float z, int day) {
            const content::GroundTileData* t = yard.TileAt(x, z);
            return t && t->day <= day;
        };
        // A reference is enough here, because the junk is last read before StartAt loads the
        // content again.
        const auto& junk = content::Production().junk.at(key);
        // Junk positions are two-dimensional, so their y is passed as the yard's z. A day 2 piece
        // may stand on a tile of any day up to 2, a day 0 piece only on day 0 tiles.
        for (int day = 0; day < 3; ++day)
            for (const content::JunkPiece& p : junk[size_t(day)])
                EXPECT_TRUE(openOn(p.position.x, p.position.y, day))
                    << "piece " << p.identifier << " on day " << day;
        // Spawn and upgrade pad lie inside this square.
        for (float x = -8.f; x <= 8.f; x += 0.5f)
            for (float z = -8.f; z <= 8.f; z += 0.5f) ASSERT_TRUE(openOn(x, z, 0)) << x << ", " << z;

        engine::World w;
        StartAt(int(i));
        engine::Transform* station = Settings()->transform().Find("ShredderStation");
        ASSERT_TRUE(station);
        // Each drawn part is probed at nine points of its box seen from above: corners, edge
        // middles and centre. A part whose rim hangs over closed ground fails even if its centre
        // is fine.
        for (auto* r : station->gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
            engine::Bounds b = r->bounds();
            for (float x : {b.Min().x, b.center.x, b.Max().x})
                for (float z : {b.Min().z, b.center.z, b.Max().z})
                    EXPECT_TRUE(openOn(x, z, 0)) << r->gameObject().name() << " at " << x << ", " << z;
        }
    }
}

TEST_F(ShippedYardTest, EveryDayChangeRevealsEachPieceOnceDuringTheLookAround) {
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        engine::World w;
        StartAt(index);
        // The days must run in order, as each press moves on from the day that is running.
        for (int day = 1; day <= 2; ++day) {
            SCOPED_TRACE(day);
            PressL();
            // The waits add up to 10.1 s; the last tenth is a margin.
            Seconds(1.5f + 1.f + 0.5f + 7.f + 0.1f);  // to the end of the look-around
            game::GroundController* ground = Ground();
            EXPECT_EQ(ground->currentDay(), day);
            EXPECT_TRUE(ground->waitingForCamera().empty())
                << ground->waitingForCamera().size() << " never seen";
            // The two counts work together. With five queued pieces, showing one twice and missing
            // another still gives five created items, but only four distinct objects in the set.
            EXPECT_EQ(ground->createdItems().size(), ground->borderQueue().size());
            std::set<const engine::GameObject*> pieces;
            for (auto& item : ground->createdItems()) pieces.insert(item->Item());
            EXPECT_EQ(pieces.size(), ground->borderQueue().size());
            Seconds(7.f);  // loading panel, then the new day's start panel
        }
    }
}

using BrokenGroundTest = gametest::ContentCopyTest;

TEST_F(BrokenGroundTest, ErrorsNameTheFileAndTheTiles) {
    struct Case {
        const char* from;
        const char* to;
        const char* expected;
    };
    // The replaced texts quote harbour.json down to its line breaks and indentation, and the
    // expected indexes rely on the tile at (-8, 20) coming first. Reformatting or reordering that
    // file means updating this table.
    const Case cases[] = {
        {"[-8, 20, 2, false], [-4, 20, 2, false]", "[-8, 20, 2, false], [-8, 20, 1, false]",
         "tiles: tiles[0] and tiles[1] stand on the same spot (-8, 20)"},
        {"[-8, 20, 2, false]", "[-7, 20, 2, false]", "tiles[0]: tile at (-7, 20) is off the 4 m grid"},
        {"[-8, 20, 2, false]", "[-8, 20, 3, false]", "tiles[0][2]: 3 is outside 0 to 2"},
        {"\"tileSize\": 4", "\"tileSize\": 1", "tileSize: 1 is outside"},
        {"\"scenery\": [\"containers\"", "\"scenery\": [\"castles\"",
         "looks.scenery[0]: unknown kind \"castles\""},
        {"\"points\": [\n        [-22, 0, -21],\n        [0, 0, -24],\n        [22, 0, -21]\n      ]",
         "\"points\": [[0, 0, 0]]", "curvedRows[0].points: expected at least two points"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Each case needs the unedited text back: the second turns the tile's -8 into -7, and the
        // third looks for -8 again.
        SetUp();
        Edit("ground/harbour.json", c.from, c.to);
        try {
            content::LoadGroundData(dir.string(), "harbour");
            ADD_FAILURE() << "no error";
        } catch (const content::ContentError& e) {
            std::string what = e.what();
            // Searching backwards from position 0 can match only at the very start, so the message
            // must open with the file's path.
            EXPECT_EQ(what.rfind((dir / "ground/harbour.json").string() + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
        }
    }
}

}  // namespace
