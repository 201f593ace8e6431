#pragma once
// A simulated body: its colliders (on its object and below, up to the next body) move with it.
// Dynamic bodies are integrated by the physics step, which writes their placement back to the
// transform; a placement set on the transform from outside reaches the body before the next step
// and keeps its velocity. Kinematic bodies follow their transforms and push dynamic ones.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/rotation.h"
#include "engine/core/vector.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace physics_detail {
struct BodyEntry;
}

// Axes a body may not move along or turn about (world axes), combined as bits.
enum RigidBodyConstraints : uint32_t {
    kFreezeNone = 0,
    kFreezePositionX = 1u << 0,
    kFreezePositionY = 1u << 1,
    kFreezePositionZ = 1u << 2,
    kFreezeRotationX = 1u << 3,
    kFreezeRotationY = 1u << 4,
    kFreezeRotationZ = 1u << 5,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
};

class RigidBody final : public Component {
public:
    RigidBody() = default;
    // A copy (clone) has the same settings and velocities and no simulation object of its own yet.
    RigidBody(const RigidBody& other);
    ~RigidBody() override;

    float mass() const { return mass_; }
    // Kilograms; values at or below zero are raised to a small positive mass.
    void SetMass(float mass);

    // World units per second. Reads the simulated value; a pending velocity change is not included.
    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    // Radians per second about world axes.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 w);
    // A change of velocity, independent of mass, applied at the start of the next physics step on
    // top of whatever velocity the body has then. Several calls add up.
    void AddVelocityChange(Vec3 dv);
    Vec3 pendingVelocityChange() const { return pendingVelocityChange_; }

    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool on);
    uint32_t constraints() const { return constraints_; }
    void SetConstraints(uint32_t freezeBits);

    // The body's placement is its transform's; setting it teleports the body and keeps its velocity.
    Vec3 position() const;
    void SetPosition(Vec3 p);
    Quat rotation() const;
    void SetRotation(Quat q);

    // Taking part in the simulation: enabled, on an active object.
    bool simulated() const { return entry_ != nullptr; }

private:
    friend struct PhysicsWorld::Impl;
    void OnEnable() override;
    void OnDisable() override;

    float mass_ = 1.f;
    Vec3 velocity_{0.f};  // kept while the body is outside the world
    Vec3 angularVelocity_{0.f};
    Vec3 pendingVelocityChange_{0.f};
    uint32_t constraints_ = kFreezeNone;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    physics_detail::BodyEntry* entry_ = nullptr;  // set while in the world; never copied
};

}  // namespace engine
