#pragma once
// What every driven vehicle is made of besides its looks: a body that never tips, its box collider,
// the handler the drag comes from and the controller listening to it.
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/vector.h"
#include "engine/physics/rigid_body.h"
#include "game/input/CarInputHandler.h"

namespace content {

// Gravity is off: ground vehicles keep to the flat ground by `freeze`, the helicopter holds its own
// height.
engine::RigidBody* AddVehicleBody(engine::GameObject* obj, float mass, engine::Vec3 colliderSize,
                                  engine::Vec3 colliderCenter, uint32_t freeze);

// Adds the handler and the controller, wired to `body` and to each other.
template <class Controller>
Controller* AddVehicleController(engine::GameObject* obj, engine::RigidBody* body, float moveSpeed) {
    auto* handler = obj->AddComponent<game::CarInputHandler>();
    auto* controller = obj->AddComponent<Controller>();
    controller->rBody = body;
    controller->inputHandler = handler;
    controller->moveSpeed = moveSpeed;
    return controller;
}

}  // namespace content
