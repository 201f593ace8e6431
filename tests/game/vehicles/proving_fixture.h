/*
 * Builds a small world for each test and lets the test step it by hand. SetUp makes the camera rig
 * and the input dispatcher first, because the vehicle makers pass that shared dispatcher to the
 * controllers they build. The makers wire every reference in code and return raw pointers to
 * components that live on world objects. Layer numbers link the pieces: the tiles' layer is the
 * one in the digger's mask, and the helicopter is kept off the layer the ground uses.
 */
#pragma once
// Pieces of the proving ground for vehicle tests: the game camera rig and dispatcher, diggable tile
// groups, a digger and a helicopter built by hand with only the parts their controllers drive.
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/common/GameCamera.h"
#include "game/game_fixture.h"
#include "game/input/CarInputHandler.h"
#include "game/input/InputControl.h"
#include "game/vehicles/DiggerController.h"
#include "game/vehicles/DiggingTileGroup.h"
#include "game/vehicles/HelicopterController.h"

namespace gametest {

// MakeGroup puts tiles on this layer and MakeDigger builds its mask from it, so both sides have to
// keep using the same constant or the mask no longer covers the tiles.
inline constexpr int kDigLayer = 13;
inline constexpr float kStep = 0.02f;  // one physics step per frame

class ProvingTest : public GameTest {
public:
    void SetUp() override {
        GameTest::SetUp();
        // Layer state is reached through a static call and not through an object of this test, so
        // it is reset here and again in TearDown to keep one test's layers out of the next.
        engine::Layers::Reset();
        // The scope stays open to the end of the function, so it also covers setting _camera,
        // which can only happen after AddComponent.
        engine::BuildScope scope;
        engine::GameObject* rig = engine::CreateObject("CameraRig");
        gameCamera = rig->AddComponent<game::GameCamera>();
        engine::GameObject* cam = engine::CreateObject("Camera", &rig->transform());
        // Pitch only: with yaw at 0 the camera does not turn a drag, so a drag along +x means a
        // heading along +x.
        cam->transform().SetLocalEulerAngles({40.f, 0.f, 0.f});
        gameCamera->_camera = cam->AddComponent<engine::Camera>();
        input = engine::CreateObject("InputControl")->AddComponent<game::InputControl>();
    }
    void TearDown() override {
        engine::Layers::Reset();
        GameTest::TearDown();
    }

    static engine::Transform* Node(const char* name, engine::Transform* parent, engine::Vec3 at) {
        engine::GameObject* o = engine::CreateObject(name, parent);
        o->transform().SetLocalPosition(at);
        return &o->transform();
    }

    // A row of unit tiles along +x from `origin`, one unit apart.
    static game::DiggingTileGroup* MakeGroup(const std::string& id, int count, engine::Vec3 origin = {}) {
        engine::GameObject* obj = engine::CreateObject("TileGroup " + id);
        obj->transform().SetPosition(origin);
        auto* group = obj->AddComponent<game::DiggingTileGroup>();
        group->GroupID = id;
        for (int i = 0; i < count; ++i) {
            engine::GameObject* tile = engine::CreateObject("Tile", &obj->transform());
            tile->SetLayer(kDigLayer);
            // Positions are local to the group, so with origin (5, 0, 0) and count 3 the tiles
            // stand at x = 5, 6 and 7. A count of 0 gives a group without tiles.
            tile->transform().SetLocalPosition({float(i), 0.f, 0.f});
            tile->AddComponent<engine::BoxCollider>(engine::Vec3{1.f});
            group->tiles.emplace_back(tile->AddComponent<game::DiggingTile>());
        }
        return group;
    }

    game::DiggerController* MakeDigger(engine::Vec3 at) {
        engine::BuildScope scope;
        engine::GameObject* obj = engine::CreateObject("Digger");
        obj->transform().SetPosition(at);
        auto* body = obj->AddComponent<engine::RigidBody>();
        body->SetUseGravity(false);
        // With height and rotation frozen the digger needs no ground under it, and contacts cannot
        // tip it; its heading is left to the controller.
        body->SetConstraints(engine::kFreezePositionY | engine::kFreezeRotation);
        obj->AddComponent<engine::BoxCollider>(engine::Vec3{2.f, 1.5f, 3.f}, engine::Vec3{0.f, 0.75f, 0.f});
        auto* d = obj->AddComponent<game::DiggerController>();
        d->rBody = body;
        d->moveSpeed = 60.f;
        d->input = input;
        d->inputHandler = obj->AddComponent<game::CarInputHandler>();
        d->child = Node("Body", &obj->transform(), engine::Vec3{0.f});
        Node("Frame", d->child.Get(), engine::Vec3{0.f});
        d->digPoint = Node("DigPoint", &obj->transform(), engine::Vec3{0.f});
        d->breakCurve.keys = {{0.f, 0.f}, {0.5f, 0.9f}, {1.f, 1.f}};
        d->layerMaskDig = engine::Layers::Bit(kDigLayer);
        return d;
    }

    game::HelicopterController* MakeHelicopter(engine::Vec3 at) {
        engine::BuildScope scope;
        engine::GameObject* obj = engine::CreateObject("Helicopter");
        obj->SetLayer(kDigLayer);  // off "Default", where its ground ray looks
        obj->transform().SetPosition(at);
        auto* body = obj->AddComponent<engine::RigidBody>();
        body->SetUseGravity(false);
        // Unlike the digger, height stays free here, so the helicopter can change altitude.
        body->SetConstraints(engine::kFreezeRotation);
        obj->AddComponent<engine::BoxCollider>(engine::Vec3{2.f});
        auto* h = obj->AddComponent<game::HelicopterController>();
        h->rBody = body;
        h->moveSpeed = 30.f;
        h->input = input;
        h->inputHandler = obj->AddComponent<game::CarInputHandler>();
        h->child = Node("Body", &obj->transform(), engine::Vec3{0.f});
        h->rotorBig = Node("RotorBig", h->child.Get(), {0.f, 1.f, 0.f});
        h->rotorSmall = Node("RotorSmall", h->child.Get(), {0.f, 1.f, -2.f});
        h->holder = Node("Holder", &obj->transform(), engine::Vec3{0.f});
        // Ten units below the holder: a helicopter made at y = 5 starts with this point at y = -5.
        h->maxHeightPoint = Node("MaxHeightPoint", h->holder.Get(), {0.f, -10.f, 0.f});
        h->magnetTrans = Node("Magnet", h->holder.Get(), engine::Vec3{0.f});
        h->magnetLine = Node("Line", &obj->transform(), engine::Vec3{0.f})
                            ->gameObject()
                            .AddComponent<engine::LineRenderer>();
        return h;
    }

    // A static block of "Default" ground whose top is at `top`.
    static void Ground(engine::Vec3 center, engine::Vec3 size, float top) {
        engine::GameObject* g = engine::CreateObject("Ground");
        // The box is centred on its position, so it sinks by half its height: top 0 and size.y 2
        // put the centre at y = -1. center.y is ignored.
        g->transform().SetPosition({center.x, top - size.y * 0.5f, center.z});
        g->AddComponent<engine::BoxCollider>(size);
    }

    void Steps(int n) { Frames(n, kStep); }

    game::GameCamera* gameCamera = nullptr;
    game::InputControl* input = nullptr;
};

}  // namespace gametest
