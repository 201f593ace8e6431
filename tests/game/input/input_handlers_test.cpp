#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/common/Resource.h"
#include "game/game_fixture.h"
#include "game/input/CarInputHandler.h"
#include "game/input/HumanInputHandler.h"
#include "game/vehicles/HumanControl.h"

using engine::Vec3;

namespace {

class InputHandlersTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::BuildScope scope;
        auto* resource = engine::CreateObject("Resource")->AddComponent<game::Resource>();
        camera = engine::CreateObject("InputCamera")->AddComponent<engine::Camera>();
        resource->inputCamera = camera;
        engine::GameObject* obj = engine::CreateObject("Vehicle");
        car = obj->AddComponent<game::CarInputHandler>();
        car->OnInputDown.AddListener([this](Vec3) { ++downs; });
        car->OnInputUp.AddListener([this] { ++ups; });
        car->OnInputEnd.AddListener([this] { ++ends; });
    }

    // The screen point under a world point of the plane 50 units in front of the camera.
    Vec3 Screen(Vec3 onPlane) const { return camera->WorldToScreenPoint(onPlane) * Vec3{1.f, 1.f, 0.f}; }
    Vec3 PlanePoint(Vec3 offset) const {
        const engine::Transform& t = camera->transform();
        return t.position() + t.forward() * 50.f + offset;
    }

    engine::Camera* camera = nullptr;
    game::CarInputHandler* car = nullptr;
    int downs = 0, ups = 0, ends = 0;
};

// The drag on the mapped plane, flattened: shorter than 1 as it is, longer clamped to 1.
TEST_F(InputHandlersTest, DragIsFlattenedAndClampedToOne) {
    camera->transform().SetPositionAndRotation({0.f, 60.f, 0.f}, engine::Euler(90.f, 0.f, 0.f));
    Frames(1);
    struct Case {
        Vec3 drag;
        Vec3 expected;
    };
    const Case cases[] = {{{0.5f, 0.f, 0.f}, {0.5f, 0.f, 0.f}},
                          {{0.f, 0.f, 3.f}, {0.f, 0.f, 1.f}},
                          {{-1.8f, 0.f, 2.4f}, {-0.6f, 0.f, 0.8f}}};
    for (const Case& k : cases) {
        car->OnMouseButtonDown(Screen(PlanePoint(Vec3{0.f})));
        car->OnMouseButtonHold(Screen(PlanePoint(k.drag)));
        Vec3 d = car->_inputDelta;
        EXPECT_NEAR(d.x, k.expected.x, 2e-3f);
        EXPECT_NEAR(d.z, k.expected.z, 2e-3f);
        EXPECT_EQ(d.y, 0.f);
        car->OnMouseButtonUp();
    }
}

// An upward finger move gives no height whatever the camera's tilt.
TEST_F(InputHandlersTest, UpwardDragHasNoHeightWhateverTheTilt) {
    Frames(1);
    for (float pitch : {0.f, 30.f, 48.f, 89.f}) {
        SCOPED_TRACE(pitch);
        camera->transform().SetPositionAndRotation({3.f, 16.f, -14.f}, engine::Euler(pitch, 20.f, 0.f));
        car->OnMouseButtonDown({640.f, 300.f, 0.f});
        car->OnMouseButtonHold({640.f, 340.f, 0.f});
        EXPECT_EQ(car->_inputDelta.y, 0.f);
        // A level camera sees an upward move as height only, which flattens away.
        if (pitch > 0.f) {
            EXPECT_GT(engine::Magnitude(car->_inputDelta), 0.f);
        }
        EXPECT_EQ(car->_startPoint.y, 0.f);
        car->OnMouseButtonUp();
    }
}

// Down then up without a move: one down and one up event, no drag. Unsubscribing mid-drag ends the
// input and keeps the drag; before the first frame there is no camera and touches are ignored.
TEST_F(InputHandlersTest, DownUpAndEndEventsAndTheMissingCamera) {
    car->OnMouseButtonDown({100.f, 100.f, 0.f});
    car->OnMouseButtonHold({400.f, 400.f, 0.f});
    EXPECT_EQ(downs, 0);
    EXPECT_EQ(car->_inputDelta, Vec3{0.f});
    Frames(1);
    car->OnMouseButtonDown({100.f, 100.f, 0.f});
    car->OnMouseButtonUp();
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(car->_inputDelta, Vec3{0.f});
    car->OnMouseButtonDown({100.f, 100.f, 0.f});
    car->OnMouseButtonHold({300.f, 400.f, 0.f});
    Vec3 held = car->_inputDelta;
    car->OnUnsubscribe();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(car->_inputDelta, held);
}

// The walking driver's handler runs it on down, stops and idles it on up, and walks it every frame.
TEST_F(InputHandlersTest, HumanHandlerDrivesTheWalkingDriver) {
    game::HumanControl* human = nullptr;
    game::HumanInputHandler* handler = nullptr;
    {
        engine::BuildScope scope;
        engine::GameObject* obj = engine::CreateObject("Driver");
        human = obj->AddComponent<game::HumanControl>();
        human->animator = obj->AddComponent<engine::Animator>();
        human->rBody = obj->AddComponent<engine::RigidBody>();
        human->rBody->SetUseGravity(false);
        human->currentSpeed = 3.f;
        handler = obj->AddComponent<game::HumanInputHandler>();
        handler->_humanControl = human;
        human->inputHandler = handler;
    }
    camera->transform().SetPositionAndRotation({0.f, 60.f, 0.f}, engine::Euler(90.f, 0.f, 0.f));
    Frames(1);
    EXPECT_FLOAT_EQ(human->animator->speed(), 1.5f);
    handler->OnMouseButtonDown(Screen(PlanePoint(Vec3{0.f})));
    EXPECT_EQ(human->animator->GetInteger(game::HumanControl::VALUE), 1);
    EXPECT_EQ(handler->_startPoint.y, 0.f);
    handler->OnMouseButtonHold(Screen(PlanePoint({0.f, 0.f, 2.f})));
    EXPECT_NEAR(handler->_inputDelta.z, 1.f, 2e-3f) << "clamped to full throttle";
    for (int i = 0; i < 60; ++i) {
        handler->OnUpdatePosition();
        Frames(1);
    }
    EXPECT_NEAR(human->transform().position().z, 3.f, 0.05f) << "a second at full drag";
    human->rBody->SetVelocity({1.f, 0.f, 0.f});
    handler->OnMouseButtonUp();
    EXPECT_EQ(human->animator->GetInteger(game::HumanControl::VALUE), 0);
    EXPECT_EQ(handler->_inputDelta, Vec3{0.f});
    EXPECT_EQ(human->rBody->velocity(), Vec3{0.f});
    Vec3 at = human->transform().position();
    handler->OnUpdatePosition();
    EXPECT_EQ(human->transform().position(), at);
}

}  // namespace
