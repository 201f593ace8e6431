/*
 * Supplies a camera rig and a crane wired in code, then drives the crane by feeding its controller
 * directly. A test calls MakeCrane, may turn the camera with SetCameraYaw, and passes the returned
 * handles to Drive and Heading. The drag goes in before each frame, so the frame that follows
 * works with it.
 */
#pragma once
// A crane for driving tests: a body on the flat ground with its handler and controller, the tilting
// body, the upper body, the magnet on its pivot, two steered and two fixed wheels; and the game
// camera whose child camera's yaw turns the drag.
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/tween/tween.h"
#include "game/common/GameCamera.h"
#include "game/game_fixture.h"
#include "game/input/CarInputHandler.h"
#include "game/vehicles/CraneController.h"

namespace gametest {

class VehicleTest : public GameTest {
public:
    void SetUp() override {
        GameTest::SetUp();
        engine::BuildScope scope;
        engine::GameObject* rig = engine::CreateObject("CameraRig");
        gameCamera = rig->AddComponent<game::GameCamera>();
        engine::GameObject* cam = engine::CreateObject("Camera", &rig->transform());
        camera = cam->AddComponent<engine::Camera>();
        // The rig and the fixture hold the same camera, so SetCameraYaw turns the one the game
        // camera refers to.
        gameCamera->_camera = camera;
    }

    // Sets the whole local rotation and does not add to it: 30 and then 90 leaves a yaw of 90.
    // Until the first call the camera has neither this pitch nor a yaw.
    void SetCameraYaw(float yaw) { camera->transform().SetLocalEulerAngles({40.f, yaw, 0.f}); }

    // Plain pointers into objects of the world, null until MakeCrane fills them. They do not keep
    // the crane alive, so they must not be used once the vehicle is destroyed.
    struct TestCrane {
        engine::GameObject* vehicle = nullptr;
        engine::RigidBody* body = nullptr;
        game::CarInputHandler* input = nullptr;
        game::CraneController* controller = nullptr;
        engine::Transform* trChild = nullptr;
        engine::Transform* upper = nullptr;
        engine::Transform* pivot = nullptr;
        engine::Transform* magnet = nullptr;
    };

    TestCrane MakeCrane(
        game::VehicleController::WheelBase wheelBase = game::VehicleController::WheelBase::wheels,
        engine::Vec3 at = {0.f, 0.f, 0.f}) {
        // Covers the whole wiring, since the controller is added well before its wheels, magnet
        // and curve are assigned.
        engine::BuildScope scope;
        TestCrane c;
        c.vehicle = engine::CreateObject("Vehicle");
        c.vehicle->transform().SetPosition(at);
        c.vehicle->SetTag("Player");
        c.body = c.vehicle->AddComponent<engine::RigidBody>();
        c.body->SetUseGravity(false);
        c.body->SetConstraints(engine::kFreezePositionY | engine::kFreezeRotation);
        // Half the height, 0.75, is also the centre's offset, so the box rests its underside on
        // the vehicle's origin.
        c.vehicle->AddComponent<engine::BoxCollider>(engine::Vec3{2.f, 1.5f, 3.f},
                                                     engine::Vec3{0.f, 0.75f, 0.f});
        c.input = c.vehicle->AddComponent<game::CarInputHandler>();
        c.controller = c.vehicle->AddComponent<game::CraneController>();
        auto* k = c.controller;
        k->rBody = c.body;
        k->inputHandler = c.input;
        k->wheelBase = wheelBase;
        k->moveSpeed = 60.f;
        k->driftTweenCurve.keys = {{0.f, 0.f}, {1.f, 1.f}};
        auto node = [](const char* name, engine::Transform* parent, engine::Vec3 p) {
            engine::GameObject* o = engine::CreateObject(name, parent);
            o->transform().SetLocalPosition(p);
            return &o->transform();
        };
        c.trChild = node("Body", &c.vehicle->transform(), engine::Vec3{0.f});
        c.upper = node("Upper", c.trChild, {0.f, 1.f, 0.f});
        // Offsets add up through the parents: 1 for the upper body and 1 here put the pivot 2 up
        // and 4 ahead of the vehicle. It hangs on the upper body, so it swings round when that
        // turns.
        c.pivot = node("MagnetPivot", c.upper, {0.f, 1.f, 4.f});
        c.magnet = node("MagnetSwing", c.pivot, engine::Vec3{0.f});
        k->trChild = c.trChild;
        k->craneBody = c.upper;
        k->magnetTransform = c.magnet;
        k->wheelF1 = node("WheelF1", c.trChild, {1.f, 0.4f, 1.f});
        k->wheelF2 = node("WheelF2", c.trChild, {-1.f, 0.4f, 1.f});
        // The first visual is a child of WheelF1 and so follows its steering; the second hangs on
        // the body and turns only with it.
        k->wheelVisauls = {node("Wheel", k->wheelF1.Get(), engine::Vec3{0.f}),
                           node("Wheel", c.trChild, {1.f, 0.4f, -1.f})};
        k->wheelRotateAxis = {0.f, 1.f, 0.f};
        k->wheelMaterial = engine::Material::Create(engine::Color::White(), nullptr, "track");
        return c;
    }

    // `frames` frames with the controller fed `delta` at the start of each, as the handler does.
    void Drive(TestCrane& c, engine::Vec3 delta, int frames) {
        // The drag is given again for every frame, not once for the run; with 0 frames the
        // controller is not called at all.
        for (int i = 0; i < frames; ++i) {
            c.controller->UpdateState(delta);
            Frames(1);
        }
    }

    // Degrees about world up, from -180 to 180: 0 along +z, 90 along +x. The height of the forward
    // vector is left out.
    static float Heading(const TestCrane& c) {
        engine::Vec3 f = c.vehicle->transform().forward();
        return std::atan2(f.x, f.z) * 57.29578f;
    }

    game::GameCamera* gameCamera = nullptr;
    engine::Camera* camera = nullptr;
};

}  // namespace gametest
