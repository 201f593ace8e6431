/*
 * Builds a yard by hand, so that tests can state a layout and read back which edge pieces the
 * controller made for it. SetUp registers the templates, fills the environment data and creates
 * the controller; AddTiles then parents the tiles under it and calls Init, after which a test
 * loads a day and runs frames. Results are read in two ways: PiecesOf goes through the
 * controller's created items, while PieceObjectsUnder counts what really hangs under a tile. SetUp
 * may be run again inside a test that opens a World of its own.
 */
#pragma once
// A small yard for ground tests: a controller, tiles of 4 units on the "GroundTile" layer, plain
// piece templates whose single child is the animated part, and a camera rig for the look-around.
#include <map>
#include <string>
#include <vector>

#include "engine/core/template.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/GameCamera.h"
#include "game/common/PhysicsLayers.h"
#include "game/game_fixture.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundTile.h"

namespace gametest {

inline constexpr int kGroundTileLayer = game::layers::GroundTile;
// Neighbouring tiles stand this far apart. AddTile's boxes are 4.4 wide, so at a distance of 4
// they overlap by 0.4, and at 8 they leave a gap of 3.6.
inline constexpr float kTileSize = 4.f;

class GroundTest : public GameTest {
public:
    void SetUp() override {
        GameTest::SetUp();
        // Layer names outlive a test, so they are cleared here before the one name is set, and
        // again in TearDown.
        engine::Layers::Reset();
        engine::Layers::SetName(kGroundTileLayer, "GroundTile");
        for (const char* name : {"Big", "Small", "Column", "FenceA", "FenceB", "Scenery", "Works"}) {
            // The factory is kept and runs later, so it captures `name` by value; the pointer
            // stays valid because it refers to a string literal.
            engine::Template::Register(std::string("Test") + name, [name] {
                engine::GameObject* root = engine::CreateObject(name);
                engine::CreateObject("Body", &root->transform());
                return root;
            });
        }
        // The material names are what tests compare to tell an open tile from one under
        // construction and from plain scenery.
        env._groundMaterial = engine::Material::Create(engine::Color::White(), nullptr, "open");
        env._groundMaterialUnderConstruction =
            engine::Material::Create(engine::Color::White(), nullptr, "works");
        env._groundMaterialEnvironment = engine::Material::Create(engine::Color::White(), nullptr, "scenery");
        env._environmentDecors = {engine::Template::Named("TestScenery")};
        env._underConstructionDecors = {engine::Template::Named("TestWorks")};
        engine::BuildScope scope;
        controller = engine::CreateObject("Ground")->AddComponent<game::GroundController>();
    }
    void TearDown() override {
        engine::Layers::Reset();
        GameTest::TearDown();
    }

    // Position is the tile's centre on the ground plane, `day` is the day the tile opens, and
    // `yaw` is in degrees.
    struct TilePlace {
        float x = 0.f, z = 0.f;
        int day = 0;
        bool isDefault = false;
        float yaw = 0.f;
    };

    game::GroundTile* AddTile(TilePlace s) {
        // The scope lasts to the end of the function, so the tile's prefabs, meshes and day are
        // all set before it closes.
        engine::BuildScope scope;
        engine::GameObject* obj = engine::CreateObject("Tile", &controller->transform());
        obj->SetLayer(kGroundTileLayer);
        obj->transform().SetPosition({s.x, 0.f, s.z});
        obj->transform().SetEulerAngles({0.f, s.yaw, 0.f});
        auto* tile = obj->AddComponent<game::GroundTile>();
        // A little over a tile, so the query reaches the eight tiles around and no further.
        tile->_collider = obj->AddComponent<engine::BoxCollider>(
            engine::Vec3{kTileSize * 1.1f, 0.2f, kTileSize * 1.1f}, engine::Vec3{0.f}, true);
        engine::GameObject* surface = engine::CreateObject("Surface", &obj->transform());
        tile->_meshRenderers = {surface->AddComponent<engine::MeshRenderer>()};
        engine::GameObject* marker = engine::CreateObject("Marker", &obj->transform());
        auto* markerMesh = marker->AddComponent<engine::MeshRenderer>();
        // The marker starts off, so one that is later found on was switched on by the controller
        // or by the test itself.
        markerMesh->SetEnabled(false);
        tile->_indicatorMesh = markerMesh;
        tile->_bigBorderPrefab = engine::Template::Named("TestBig");
        tile->_smallBorderPrefab = engine::Template::Named("TestSmall");
        tile->_borderColumnPrefab = engine::Template::Named("TestColumn");
        tile->_fencePrefabs = {engine::Template::Named("TestFenceA"), engine::Template::Named("TestFenceB")};
        tile->_day = s.day;
        tile->defaultTile = s.isDefault;
        return tile;
    }
    void AddTiles(const std::vector<TilePlace>& layout) {
        for (const TilePlace& s : layout) AddTile(s);
        // AddTile only parents a tile under the controller, so Init has to come after the last of
        // them. Tests then find the tiles by layout index in tiles().
        controller->Init(env);
    }

    // A created edge piece as a test reads it: its kind (template name), its turn relative to the tile
    // and the offset it got under the tile.
    struct Piece {
        std::string kind;
        int yaw = 0;
        engine::Vec3 offset{0.f};
        // The turn is already rounded to whole degrees and compares exactly; the offset is a
        // computed float and gets a small tolerance.
        bool operator==(const Piece& o) const {
            return kind == o.kind && yaw == o.yaw && glm::length(offset - o.offset) < 1e-3f;
        }
        bool operator<(const Piece& o) const {
            return std::tie(kind, yaw, offset.x, offset.z) < std::tie(o.kind, o.yaw, o.offset.x, o.offset.z);
        }
    };
    // "FenceB(Clone)" first loses its suffix and then becomes "Fence", so an expected list holds
    // whichever of the two fence templates the tile picked.
    static std::string Kind(const engine::GameObject& piece) {
        std::string name = piece.name();
        auto at = name.find("(Clone)");
        if (at != std::string::npos) name = name.substr(0, at);
        return name.rfind("Fence", 0) == 0 ? "Fence" : name;
    }
    // Rounding can turn 359.9 into 360, which the remainder brings back to 0.
    static int Yaw(const engine::Transform& t) { return int(std::lround(t.localEulerAngles().y)) % 360; }
    // The tile's pieces in queue order.
    std::vector<Piece> PiecesOf(const game::GroundTile* tile) const {
        std::vector<Piece> out;
        for (auto& item : controller->createdItems()) {
            // An entry whose object is already gone is passed over, since its transform is read
            // next.
            if (item->Tile() != tile || !item->Item()) continue;
            const engine::Transform& t = item->Item()->transform();
            out.push_back({Kind(*item->Item()), Yaw(t), t.localPosition()});
        }
        return out;
    }
    // Every object under the tile that a template made.
    static int PieceObjectsUnder(const game::GroundTile* tile) {
        // Looks at direct children and not at the controller's list, so a piece left standing
        // after it was unlisted still counts. Ground decorations are template copies too and are
        // excluded by name.
        int n = 0;
        for (engine::Transform* child : tile->transform().children())
            if (child->gameObject().name().find("(Clone)") != std::string::npos &&
                child->gameObject().name() != "Scenery(Clone)" &&
                child->gameObject().name() != "Works(Clone)")
                ++n;
        return n;
    }

    game::GameCamera* AddCameraRig(engine::Vec3 position, float yaw) {
        engine::BuildScope scope;
        engine::GameObject* rig = engine::CreateObject("Rig");
        rig->transform().SetPosition(position);
        rig->transform().SetEulerAngles({0.f, yaw, 0.f});
        return rig->AddComponent<game::GameCamera>();
    }

    game::LocationEnvironmentData env;
    game::GroundController* controller = nullptr;
};

}  // namespace gametest
