// The shipped yards: where their tiles open, what the camera reveals on a day change, and how a
// broken ground file is reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/base/json_util.h"
#include "content/boot.h"
#include "content/ground/ground_data.h"
#include "content/production/production_data.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/replay.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/collection/CollactableCube.h"
#include "game/common/GameCamera.h"
#include "game/common/PhysicsLayers.h"
#include "game/common/Resource.h"
#include "game/content/content_copy_fixture.h"
#include "game/content/shipped_game_fixture.h"
#include "game/game_fixture.h"
#include "game/ground/GroundController.h"
#include "game/input/CarInputHandler.h"
#include "game/progression/LevelController.h"
#include "game/progression/LocationSettings.h"
#include "game/vehicles/CraneController.h"
#include "game/vehicles/Player.h"

namespace {

using engine::Vec3;

class ShippedYardTest : public gametest::ShippedGameTest {
protected:
    game::LocationSettings* Settings() { return game::LevelController::Instance->LocationSettings(); }
    game::GroundController* Ground() { return Settings()->GroundController(); }
    // From the day-complete panel to the end of the look-around, then past the new day's panels.
    void ChangeDay() {
        PressL();
        Seconds(1.5f + 1.f + 0.5f + 7.f + 0.1f);
        Seconds(7.f);
    }

    // The colliders of the edge pieces standing now.
    std::set<const engine::Collider*> EdgeColliders() {
        std::set<const engine::Collider*> out;
        for (auto& item : Ground()->createdItems())
            if (engine::GameObject* piece = item->Item())
                for (engine::Collider* c : piece->GetComponentsInChildren<engine::Collider>())
                    if (c->enabled()) out.insert(c);
        return out;
    }

    game::Crane* TheCrane() { return game::Resource::Instance->Player()->currentCrane.Get(); }
    engine::Bounds CraneBox() {
        return TheCrane()->CraneController()->GetComponent<engine::BoxCollider>()->bounds();
    }
    void Finger(engine::Vec2 at) {
        engine::RawInput raw;
        raw.touchDown = true;
        raw.touchPosition = at;
        engine::Input::Feed(raw);
        engine::World::Current().Frame(engine::World::kHeadlessFrameTime);
    }
    // Where the finger goes for a full-throttle drag that drives the crane along the flat world
    // direction `dir`: the drag is measured on a plane in front of the input camera and turned by the
    // game camera's yaw.
    engine::Vec2 FingerFor(Vec3 dir) {
        float yaw = game::GameCamera::Instance->GetLocalEularYAngle();
        Vec3 delta = engine::AngleAxis(-yaw, engine::vec3::up) * dir * 1.1f;
        auto* handler = dynamic_cast<game::CarInputHandler*>(TheCrane()->InputHandler());
        engine::Camera* camera = game::Resource::Instance->InputCamera();
        Vec3 goal = handler->_startPoint + delta;
        Vec3 cp = camera->transform().position(), f = camera->transform().forward();
        float y = cp.y + (50.f - f.x * (goal.x - cp.x) - f.z * (goal.z - cp.z)) / f.y;
        Vec3 screen = camera->WorldToScreenPoint({goal.x, y, goal.z});
        return {screen.x, screen.y};
    }
    // Heavy junk would stop the crane before it reaches the edge.
    void ClearJunk() {
        for (auto* cube : Settings()->gameObject().GetComponentsInChildren<game::CollactableCube>())
            cube->gameObject().SetActive(false);
    }
    // Puts the crane at `from`, drags it along `dir` for `seconds` and lets go.
    void Drive(Vec3 from, Vec3 dir, float seconds) {
        TheCrane()->CraneController()->transform().SetPosition(from);
        Frames(30);
        Finger({640.f, 360.f});
        for (int f = 0; f < int(seconds * 60.f); ++f) Finger(FingerFor(engine::Normalized(dir)));
        Frames(30);
    }
    // Whether the crane's whole box stands on ground open on `day`.
    bool CraneOnOpenGround(const content::GroundData& yard, int day) {
        engine::Bounds b = CraneBox();
        for (float x : {b.Min().x, b.Max().x})
            for (float z : {b.Min().z, b.Max().z}) {
                const content::GroundTileData* t = yard.TileAt(x, z);
                if (!t || t->day > day) return false;
            }
        return true;
    }
};

// Points every quarter metre along the sides of the tiles open on `day` that face ground which is not.
std::vector<Vec3> EdgeLine(const content::GroundData& yard, int day) {
    std::vector<Vec3> out;
    const float h = yard.tileSize * 0.5f;
    for (const content::GroundTileData& t : yard.tiles) {
        if (t.day > day) continue;
        for (Vec3 side :
             {Vec3{1.f, 0.f, 0.f}, Vec3{-1.f, 0.f, 0.f}, Vec3{0.f, 0.f, 1.f}, Vec3{0.f, 0.f, -1.f}}) {
            const content::GroundTileData* n =
                yard.TileAt(t.x + side.x * yard.tileSize, t.z + side.z * yard.tileSize);
            if (n && n->day <= day) continue;
            Vec3 along{side.z, 0.f, side.x};
            for (float u = -h; u <= h + 1e-3f; u += 0.25f)
                out.push_back(Vec3{t.x, 0.35f, t.z} + side * h + along * u);
        }
    }
    return out;
}

TEST_F(ShippedYardTest, JunkStationSpawnAndPadStandOnGroundThatIsOpenThatDay) {
    content::Load({FERROUS_CONTENT_DIR, ""});
    const auto& flow = content::Flow();
    for (size_t i = 0; i < flow.locations.size(); ++i) {
        const std::string key = flow.locations[i].key;
        SCOPED_TRACE(key);
        const content::GroundData yard = content::Ground().at(key);  // a copy: StartAt loads again
        auto openOn = [&](float x, float z, int day) {
            const content::GroundTileData* t = yard.TileAt(x, z);
            return t && t->day <= day;
        };
        const auto& junk = content::Production().junk.at(key);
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
        for (int day = 1; day <= 2; ++day) {
            SCOPED_TRACE(day);
            PressL();
            Seconds(1.5f + 1.f + 0.5f + 7.f + 0.1f);  // to the end of the look-around
            game::GroundController* ground = Ground();
            EXPECT_EQ(ground->currentDay(), day);
            EXPECT_TRUE(ground->waitingForCamera().empty())
                << ground->waitingForCamera().size() << " never seen";
            EXPECT_EQ(ground->createdItems().size(), ground->borderQueue().size());
            std::set<const engine::GameObject*> pieces;
            for (auto& item : ground->createdItems()) pieces.insert(item->Item());
            EXPECT_EQ(pieces.size(), ground->borderQueue().size());
            Seconds(7.f);  // loading panel, then the new day's start panel
        }
    }
}

// On every day of every yard the edge pieces close the open ground all round, each solid where it
// is drawn, with no junk, station or pad inside one.
TEST_F(ShippedYardTest, SolidEdgesCloseTheOpenGroundOfEveryDay) {
    for (int index = 0; index < 3; ++index) {
        engine::World w;
        StartAt(index);
        const content::GroundData yard = content::Ground().at(content::Flow().locations[size_t(index)].key);
        for (int day = 0; day <= 2; ++day) {
            SCOPED_TRACE("location " + std::to_string(index) + " day " + std::to_string(day));
            if (day > 0) ChangeDay();
            ASSERT_EQ(Ground()->currentDay(), day);
            auto edges = EdgeColliders();
            ASSERT_FALSE(edges.empty());
            int open = 0;
            for (Vec3 p : EdgeLine(yard, day)) {
                auto hits = engine::Physics::OverlapSphere(p, 0.05f,
                                                           engine::Layers::Bit(game::layers::Default), false);
                bool closed = std::any_of(hits.begin(), hits.end(), [&](auto* c) { return edges.count(c); });
                if (!closed && ++open <= 5) ADD_FAILURE() << "open edge at " << p.x << ", " << p.z;
            }
            const engine::RigidBody* crane = TheCrane()->CraneController()->rBody.Get();
            for (const engine::Collider* c : edges) {
                const engine::GameObject& piece = c->gameObject();
                EXPECT_FALSE(c->isTrigger()) << piece.name();
                engine::Bounds drawn = c->bounds();
                bool first = true;
                for (auto* r : piece.GetComponentsInChildren<engine::MeshRenderer>()) {
                    if (first) drawn = r->bounds();
                    drawn.Encapsulate(r->bounds());
                    first = false;
                }
                engine::Bounds b = c->bounds();
                EXPECT_TRUE(glm::all(glm::lessThanEqual(b.Max(), drawn.Max() + 0.1f)) &&
                            glm::all(glm::greaterThanEqual(b.Min(), drawn.Min() - 0.1f)))
                    << piece.name() << " blocks beyond what it draws";
                for (engine::Collider* other :
                     engine::Physics::OverlapBox(b.center, b.extents - 0.02f, engine::kIdentity,
                                                 ~engine::Layers::Bit(game::layers::GroundTile))) {
                    if (edges.count(other) || other->attachedBody() == crane) continue;
                    Vec3 at = other->transform().position();
                    ADD_FAILURE() << other->gameObject().name() << " at " << at.x << ", " << at.z
                                  << " stands inside " << piece.name() << " at " << b.center.x << ", "
                                  << b.center.z;
                }
            }
        }
    }
}

// Driven straight at each side of the yard, and along one, the crane stays on the open ground, on
// the first day and after a day change moved the edge.
TEST_F(ShippedYardTest, TheCraneStopsAtTheEdgeOfTheOpenGroundAndSlidesAlongIt) {
    StartAt(0);
    const content::GroundData yard = content::Ground().at(content::Flow().locations[0].key);
    Finger({640.f, 300.f});  // the first tap starts the day
    Frames(30);
    for (int day = 0; day <= 1; ++day) {
        if (day > 0) ChangeDay();
        ClearJunk();
        for (Vec3 dir :
             {Vec3{1.f, 0.f, 0.f}, Vec3{-1.f, 0.f, 0.f}, Vec3{0.f, 0.f, 1.f}, Vec3{0.f, 0.f, -1.f}}) {
            SCOPED_TRACE("day " + std::to_string(day) + " towards " + std::to_string(dir.x) + ", " +
                         std::to_string(dir.z));
            Vec3 start = TheCrane()->CraneController()->transform().position();
            Drive(Vec3{0.f}, dir, 8.f);
            Vec3 end = TheCrane()->CraneController()->transform().position();
            EXPECT_GT(glm::dot(end - start, dir), 6.f) << "drove up to the edge";
            EXPECT_TRUE(CraneOnOpenGround(yard, day)) << "stopped at " << end.x << ", " << end.z;
        }
    }
    // At 45 degrees into the far side the crane keeps going along it instead of sticking.
    Drive(Vec3{-4.f, 0.f, 0.f}, {1.f, 0.f, 1.f}, 3.f);
    float touched = TheCrane()->CraneController()->transform().position().x;
    Drive(TheCrane()->CraneController()->transform().position(), {1.f, 0.f, 1.f}, 1.5f);
    EXPECT_GT(TheCrane()->CraneController()->transform().position().x, touched + 2.f);
    EXPECT_TRUE(CraneOnOpenGround(yard, 1));
}

// A finger replay from the spawn straight up the screen into the station, then up and to the right,
// along its front and the belt's: the crane ends outside the station, its body in none of the solid
// boxes, and has slid past the machine.
TEST_F(ShippedYardTest, AReplayDrivenAtTheStationAndAlongItLeavesTheCraneOutsideIt) {
    StartAt(0);
    const char* script =
        "0 touch down 640 300\n"
        "2 touch up\n"
        "40 touch down 640 360\n"
        "41 touch move 640 460   # straight at the machine\n"
        "160 touch move 711 431  # into the front and along it, towards the belt's end\n"
        "330 touch up\n";
    engine::ReplayInput replay(engine::ParseReplay(script, "station replay"));
    engine::Transform* station = Settings()->transform().Find("ShredderStation");
    ASSERT_TRUE(station);
    std::vector<const engine::Collider*> solids;
    for (auto* c : station->gameObject().GetComponentsInChildren<engine::Collider>())
        if (c->enabled() && !c->isTrigger() && c->gameObject().layer() == engine::Layers::kDefault)
            solids.push_back(c);
    ASSERT_FALSE(solids.empty());
    float nearestAlong = 1e9f;
    for (int frame = 0; frame < 380; ++frame) {
        engine::Input::Feed(replay.Next());
        engine::World::Current().Frame(engine::World::kHeadlessFrameTime);
        if (frame == 150)
            nearestAlong =
                station->InverseTransformPoint(TheCrane()->CraneController()->transform().position()).z;
    }
    game::CraneController* c = TheCrane()->CraneController();
    Vec3 at = station->InverseTransformPoint(c->transform().position());
    EXPECT_LT(nearestAlong, -1.3f) << "stopped in front of the machine";
    EXPECT_GT(nearestAlong, -4.f) << "drove up to the machine";
    EXPECT_GT(at.x, 3.f) << "slid along the front";
    auto* body = c->GetComponent<engine::BoxCollider>();
    auto hits = engine::Physics::OverlapBox(c->transform().TransformPoint(body->center()),
                                            body->size() * 0.5f - 0.05f, c->transform().rotation(),
                                            engine::Layers::Bit(engine::Layers::kDefault), false);
    for (engine::Collider* h : hits)
        EXPECT_EQ(std::find(solids.begin(), solids.end(), h), solids.end())
            << "the crane at " << at.x << ", " << at.z << " stands inside " << h->gameObject().name();
}

using BrokenGroundTest = gametest::ContentCopyTest;

TEST_F(BrokenGroundTest, ErrorsNameTheFileAndTheTiles) {
    struct Case {
        const char* from;
        const char* to;
        const char* expected;
    };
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
        SetUp();
        Edit("ground/harbour.json", c.from, c.to);
        try {
            content::LoadGroundData(dir.string(), "harbour");
            ADD_FAILURE() << "no error";
        } catch (const content::ContentError& e) {
            std::string what = e.what();
            EXPECT_EQ(what.rfind((dir / "ground/harbour.json").string() + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
        }
    }
}

}  // namespace
