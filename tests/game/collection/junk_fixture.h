/*
 * Builds the scene the collection and production tests run in. SetUp sets the layer collisions and
 * clears the sorter before it creates the game manager, the materials and the player, and tests
 * then add pieces, cranes and stations through the builders. What the builders return are plain
 * pointers to objects the engine world holds. The layer table and the junk sorter are reached
 * through static calls, so what one test leaves in them would reach the next; both are cleared at
 * the start and at the end of each test.
 */
#pragma once
// A yard for collection and production tests: the game manager that hosts timed moves, a Resource
// with the junk and bar materials, the junk physics layers, and builders for junk pieces, a crane's
// load model with its magnet, and a shredder station.
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/collection/CollactableCube.h"
#include "game/collection/CraneModel.h"
#include "game/collection/JunkSorter.h"
#include "game/collection/MagnetTrigger.h"
#include "game/common/PhysicsLayers.h"
#include "game/common/Resource.h"
#include "game/game_fixture.h"
#include "game/production/PressCollector.h"
#include "game/production/Shredder.h"
#include "game/progression/GameManager.h"
#include "game/vehicles/ArrowIndicator.h"
#include "game/vehicles/Player.h"

namespace gametest {

// Short names for the game's own layer constants, so a change of layer number there carries over
// to the tests.
inline constexpr int kMagnetLayer = game::layers::Magnet;
inline constexpr int kScrapLineLayer = game::layers::ScrapLine;

// gtest makes a new fixture object for each test, so the pointers below start null and the piece
// counter starts at 0; a derived SetUp must call this one before it uses a builder or the
// resource.
class JunkTest : public GameTest {
public:
    void SetUp() override {
        GameTest::SetUp();
        engine::Layers::Reset();
        engine::Layers::SetName(kScrapLineLayer, "ScrapLine");
        // Switches off every pair that involves the magnet or the scrap line, so a test sees just
        // the contacts it asks for.
        for (int layer = 0; layer < engine::Layers::kCount; ++layer) {
            engine::Layers::SetLayerCollision(kMagnetLayer, layer, false);
            engine::Layers::SetLayerCollision(kScrapLineLayer, layer, false);
        }
        // Has to follow the loop, which would switch this pair off again. It leaves active junk as
        // the one layer the magnet meets, so a piece that is still passive can lie inside the
        // magnet's box without being pulled.
        engine::Layers::SetLayerCollision(kMagnetLayer, game::CollactableCube::ActiveJunkLayer, true);
        ClearSorter();

        engine::BuildScope scope;
        manager = engine::CreateObject("GameManager")->AddComponent<game::GameManager>();
        engine::GameObject* res = engine::CreateObject("Resource");
        resource = res->AddComponent<game::Resource>();
        // Each look gets a material object of its own, because the tests tell states apart by
        // comparing material pointers, not colours.
        resource->trashActiveMaterial = engine::Material::Create(engine::Color::White(), nullptr, "active");
        resource->trashPassiveMaterial = engine::Material::Create(engine::Color::Black(), nullptr, "passive");
        resource->greenMaterial = engine::Material::Create(engine::Color::Green(), nullptr, "green");
        resource->orangeMaterial = engine::Material::Create(engine::Color(1.f, 0.5f, 0.f), nullptr, "orange");
        resource->redMaterial = engine::Material::Create(engine::Color::Red(), nullptr, "red");
        player = engine::CreateObject("Player")->AddComponent<game::Player>();
        player->arrowIndicator = engine::CreateObject("Arrow")->AddComponent<game::ArrowIndicator>();
        resource->player = player;
    }
    void TearDown() override {
        ClearSorter();
        engine::Layers::Reset();
        GameTest::TearDown();
    }

    // Also called in the middle of a test, between the cases of a loop, to keep pieces of one case
    // out of the next. The upgrade to INT_MIN comes last and uses a limit below any real weight
    // class, so clearing unlocks nothing.
    static void ClearSorter() {
        game::JunkSorter::Reset();
        game::JunkSorter::Sort();
        game::JunkSorter::OnUpgrade(INT_MIN);
    }

    // A tracked piece lying in the yard, not yet classified (its first frame registers it).
    game::CollactableCube* Junk(float weight, int type = 1, int identifier = 0,
                                engine::Vec3 at = {0.f, 0.f, 0.f}) {
        // The fields are filled in while the build scope is open. Pieces default to the origin and
        // to identifier 0, so a test that delivers several pieces must pass distinct identifiers,
        // and one that moves a magnet past them must pass positions.
        engine::BuildScope scope;
        engine::GameObject* obj = engine::CreateObject("Junk" + std::to_string(++junkCount));
        obj->transform().SetPosition(at);
        obj->AddComponent<engine::BoxCollider>(engine::Vec3{0.4f});
        auto* renderer = obj->AddComponent<engine::MeshRenderer>();
        auto* cube = obj->AddComponent<game::CollactableCube>();
        cube->_weight = weight;
        cube->id = type;
        cube->_identifier = identifier;
        cube->scrapColorCoords = {{2.f, 3.f}};
        // The sorter tests read the material of the first entry, so the list must hold the
        // renderer made above.
        cube->_meshRenderers = {renderer};
        return cube;
    }

    // A crane's load model with its magnet: a 2 x 2 x 2 trigger box at `at` on the magnet layer.
    struct Crane {
        game::CraneModel* model = nullptr;
        game::MagnetTrigger* magnet = nullptr;
        engine::MeshRenderer* bar = nullptr;
        engine::Transform* barBone = nullptr;
        engine::Transform* mainArm = nullptr;
    };
    Crane MakeCrane(float limit, engine::Vec3 at = {0.f, 0.f, 0.f}) {
        engine::BuildScope scope;
        Crane c;
        engine::GameObject* crane = engine::CreateObject("Crane");
        c.model = crane->AddComponent<game::CraneModel>();
        c.model->maxKgLimit = limit;
        auto node = [&](const char* name, engine::Vec3 p) {
            engine::GameObject* o = engine::CreateObject(name, &crane->transform());
            o->transform().SetLocalPosition(p);
            return &o->transform();
        };
        // The bar's bone travels from BoneMin to the glass. With the glass at x = 2 a full load
        // puts the bone at 2; after an upgrade with barValue 0.5 the glass stands at 1, and 125 kg
        // of a 250 kg limit puts the bone at 0.5.
        c.model->boneMinPoint = node("BoneMin", {0.f, 0.f, 0.f});
        c.model->boneMaxPoint = node("BoneMax", {2.f, 0.f, 0.f});
        c.model->glassBone = node("Glass", {2.f, 0.f, 0.f});
        c.barBone = node("BarBone", {0.f, 0.f, 0.f});
        c.model->barBone = c.barBone;
        c.mainArm = node("MainArm", {0.f, 1.f, 0.f});
        c.model->mainArm = c.mainArm;
        c.model->headArm = node("HeadArm", {0.f, 2.f, 0.f});
        c.bar = c.barBone->gameObject().AddComponent<engine::MeshRenderer>();
        c.model->barRenderer = c.bar;

        // The magnet is a root object, not a child of the crane, so a test can move or destroy it
        // without touching the load model. The two are tied by the craneModel pointer alone.
        engine::GameObject* magnet = engine::CreateObject("Magnet");
        magnet->SetLayer(kMagnetLayer);
        magnet->transform().SetPosition(at);
        auto* box = magnet->AddComponent<engine::BoxCollider>(engine::Vec3{2.f}, engine::Vec3{0.f}, true);
        c.magnet = magnet->AddComponent<game::MagnetTrigger>();
        c.magnet->craneModel = c.model;
        c.magnet->magnetCollider = box;
        return c;
    }

    // A shredder with a press collector and no scrap container: batches leave at once.
    struct Station {
        game::Shredder* shredder = nullptr;
        game::PressCollector* press = nullptr;
    };
    // The default place is 20 units from the origin, where cranes and pieces go by default, so the
    // press's 1-unit box and the magnet's box don't overlap unless a test brings them together.
    Station MakeStation(engine::Vec3 at = {20.f, 0.f, 0.f}) {
        engine::BuildScope scope;
        Station s;
        engine::GameObject* root = engine::CreateObject("Station");
        root->transform().SetPosition(at);
        s.shredder = root->AddComponent<game::Shredder>();
        engine::GameObject* press = engine::CreateObject("PressCollector", &root->transform());
        press->SetLayer(13);
        s.press = press->AddComponent<game::PressCollector>();
        s.press->shredder = s.shredder;
        s.press->_collider =
            press->AddComponent<engine::BoxCollider>(engine::Vec3{1.f}, engine::Vec3{0.f}, true);
        return s;
    }

    // Input is fed before the frame so that this very frame sees the key. The state is built
    // afresh on each call, so a key pressed by an earlier call is not carried along.
    void PressKey(engine::Key key) {
        engine::RawInput raw;
        raw.keys[int(key)] = true;
        engine::Input::Feed(raw);
        engine::World::Current().Frame(engine::World::kHeadlessFrameTime);
    }

    game::GameManager* manager = nullptr;
    game::Resource* resource = nullptr;
    game::Player* player = nullptr;
    int junkCount = 0;
};

}  // namespace gametest
