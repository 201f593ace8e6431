/*
 * Gives an object the rigid body and box collider of a vehicle, with mass, box and frozen axes
 * chosen by the caller.
 */
#include "content/vehicles/driven_vehicle.h"

#include "engine/physics/collider.h"

namespace content {

engine::RigidBody* AddVehicleBody(engine::GameObject* obj, float mass, engine::Vec3 colliderSize,
                                  engine::Vec3 colliderCenter, uint32_t freeze) {
    auto* body = obj->AddComponent<engine::RigidBody>();
    body->SetMass(mass);
    body->SetUseGravity(false);
    body->SetConstraints(freeze);
    obj->AddComponent<engine::BoxCollider>(colliderSize, colliderCenter);
    return body;
}

}  // namespace content
