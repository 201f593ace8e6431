// Junk stays on the open ground of the shipped yards: every piece lies there on its day, and a piece
// let go beyond the day's edge, on the station or under the ground goes back onto it, collectable.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "content/boot.h"
#include "content/flow/flow_data.h"
#include "content/ground/ground_data.h"
#include "content/production/production_data.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "game/collection/CollactableCube.h"
#include "game/collection/MagnetTrigger.h"
#include "game/collection/OpenGround.h"
#include "game/common/Resource.h"
#include "game/content/shipped_game_fixture.h"
#include "game/game_fixture.h"
#include "game/ground/GroundController.h"
#include "game/progression/LevelController.h"
#include "game/progression/LocationSettings.h"
#include "game/vehicles/Crane.h"
#include "game/vehicles/CraneController.h"
#include "game/vehicles/Player.h"

namespace {

using engine::Vec3;

class OpenGroundTest : public gametest::ShippedGameTest {
protected:
    void ChangeDay() {
        PressL();
        Seconds(1.5f + 1.f + 0.5f + 7.f + 0.1f);
        Seconds(7.f);
    }
    game::LocationSettings* Settings() { return game::LevelController::Instance->LocationSettings(); }
    std::vector<game::CollactableCube*> DayJunk() {
        std::vector<game::CollactableCube*> out;
        for (auto* cube : Settings()->gameObject().GetComponentsInChildren<game::CollactableCube>())
            if (cube->Lying()) out.push_back(cube);
        return out;
    }
    static bool LiesWell(game::CollactableCube& piece) {
        const game::GroundController* ground = game::OpenGround::Current();
        auto* box = piece.gameObject().GetComponent<engine::BoxCollider>();
        return ground && box && game::OpenGround(*ground).Holds(game::PieceBox::Of(*box));
    }
    // Lying in the yard, active, and a magnet takes it.
    static void ExpectCollectable(game::CollactableCube& piece, game::MagnetTrigger& magnet) {
        EXPECT_TRUE(piece.Lying());
        EXPECT_FALSE(piece.invisibleForCollectors);
        EXPECT_EQ(piece.gameObject().layer(), game::CollactableCube::ActiveJunkLayer);
        piece.Collect(magnet, nullptr);
        EXPECT_TRUE(piece.collectProcessIsStarted) << "the magnet took it";
    }
};

// The shipped junk already lies where the rule wants it, so nothing is moved that a designer placed.
TEST_F(OpenGroundTest, EveryShippedPieceLiesOnTheOpenGroundOfItsDay) {
    content::Load({FERROUS_CONTENT_DIR, ""});
    const size_t locations = content::Flow().locations.size();
    for (size_t index = 0; index < locations; ++index) {
        engine::World w;
        StartAt(int(index));
        for (int day = 0; day <= 2; ++day) {
            SCOPED_TRACE("location " + std::to_string(index) + " day " + std::to_string(day));
            if (day > 0) ChangeDay();
            auto junk = DayJunk();
            ASSERT_FALSE(junk.empty());
            int bad = 0;
            for (auto* piece : junk)
                if (!LiesWell(*piece) && ++bad <= 5) {
                    Vec3 p = piece->transform().position();
                    ADD_FAILURE() << "piece " << piece->_identifier << " at " << p.x << ", " << p.z;
                }
        }
    }
}

// Let go beyond the day's fence from a magnet that reached over it, on the station's roof, or pushed
// under the ground: each piece ends on the nearest open ground, active, and a magnet takes it again.
TEST_F(OpenGroundTest, APieceOffTheOpenGroundGoesBackOntoItCollectable) {
    StartAt(0);
    const content::GroundData yard = content::Ground().at(content::Flow().locations[0].key);
    game::Crane* crane = game::Resource::Instance->Player()->currentCrane.Get();
    ASSERT_TRUE(crane);
    game::MagnetTrigger* magnet = crane->MagnetTrigger();
    engine::Transform* station = Settings()->transform().Find("ShredderStation");
    ASSERT_TRUE(station);
    // The first day's fence towards -x, and a spot on the open ground just inside it.
    float fenceX = 0.f, fenceZ = 0.f;
    bool found = false;
    for (const content::GroundTileData& t : yard.tiles) {
        const content::GroundTileData* n = yard.TileAt(t.x - yard.tileSize, t.z);
        if (t.day == 0 && n && n->day > 0 && std::fabs(t.z) < yard.tileSize) {
            fenceX = t.x - yard.tileSize * 0.5f;
            fenceZ = t.z;
            found = true;
            break;
        }
    }
    ASSERT_TRUE(found);
    const Vec3 inside{fenceX + 1.2f, 0.f, fenceZ};

    struct Case {
        const char* what;
        std::function<void(game::CollactableCube&)> misplace;
    };
    const Case cases[] = {
        {"pulled across the fence",
         [&](game::CollactableCube& piece) {
             // The crane stands at the fence facing out, its magnet hanging over it: the piece goes up
             // onto the magnet there, and the magnet lets go.
             engine::Transform& vehicle = crane->CraneController()->transform();
             vehicle.SetPositionAndRotation({fenceX + 2.f, 0.f, fenceZ},
                                            engine::LookRotation({-1.f, 0.f, 0.f}));
             Seconds(1.f);
             ASSERT_LT(magnet->transform().position().x, fenceX) << "the magnet hangs beyond the fence";
             piece.transform().SetPosition(inside);
             Frames(1);
             piece.Collect(*magnet, nullptr);
             Seconds(0.4f);
             ASSERT_TRUE(piece.collected);
             magnet->allCollectedItems.clear();
             piece.ReturnToYard(piece.transform().position(), piece.YardParent());
         }},
        {"dropped on the station's roof",
         [&](game::CollactableCube& piece) {
             piece.ReturnToYard(station->position() + Vec3{0.2f, 3.1f, 0.1f}, piece.YardParent());
         }},
        {"pushed under the ground",
         [&](game::CollactableCube& piece) {
             piece.transform().SetPosition(piece.transform().position() - Vec3{0.f, 1.f, 0.f});
         }},
    };
    auto junk = DayJunk();
    size_t next = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::CollactableCube* piece = nullptr;
        for (; next < junk.size() && !piece; ++next)
            if (!junk[next]->invisibleForCollectors && LiesWell(*junk[next])) piece = junk[next];
        ASSERT_TRUE(piece);
        c.misplace(*piece);
        Frames(2);
        Vec3 at = piece->transform().position();
        EXPECT_TRUE(LiesWell(*piece)) << "lies at " << at.x << ", " << at.y << ", " << at.z;
        EXPECT_NEAR(at.y, 0.f, 1e-3f);
        ExpectCollectable(*piece, *magnet);
        Frames(30);
    }
}

}  // namespace
