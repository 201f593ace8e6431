#pragma once
// The physics world of a World: owns the simulation, steps it at the fixed physics step, reports
// trigger enter / leave to the components of both objects, and answers ray and overlap queries.
// Created on demand when the first collider or body is enabled.
#include <memory>
#include <vector>

#include "engine/core/rotation.h"
#include "engine/core/subsystem.h"
#include "engine/core/vector.h"
#include "engine/physics/layers.h"

namespace engine {

class Collider;
class RigidBody;

struct RaycastHit {
    Vec3 point{0.f};
    Vec3 normal{0.f};
    float distance = 0.f;
    Collider* collider = nullptr;
};

class PhysicsWorld final : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics world of the current World, created if there is none yet.
    static PhysicsWorld& Current();

    Vec3 gravity() const;
    void SetGravity(Vec3 g);

    // Queries see every placement set up to the call and judge colliders by their object's current
    // layer; triggers count unless hitTriggers is false. Overlaps return each collider once that
    // overlaps or touches the shape. The ray reports the first collider it enters within
    // maxDistance; one it starts inside is not hit.
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, RaycastHit* hit = nullptr,
                 bool hitTriggers = true);
    std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, LayerMask mask,
                                      bool hitTriggers = true);
    // Capsule between the centres p0 and p1 of its end spheres.
    std::vector<Collider*> OverlapCapsule(Vec3 p0, Vec3 p1, float radius, LayerMask mask,
                                          bool hitTriggers = true);
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask mask, bool hitTriggers = true);

    // Colliders and bodies in the simulation (enabled, on active objects).
    size_t colliderCount() const;
    size_t bodyCount() const;
    // Trigger pairs overlapping after the last step.
    size_t triggerPairCount() const;

    // Subsystem slots.
    void PhysicsStep(float dt) override;
    void EndOfFrame() override;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

// Shorthands on the current world's physics.
class Physics {
public:
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask = kAllLayers,
                        RaycastHit* hit = nullptr, bool hitTriggers = true) {
        return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, mask, hit, hitTriggers);
    }
    static std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation = kIdentity,
                                             LayerMask mask = kAllLayers, bool hitTriggers = true) {
        return PhysicsWorld::Current().OverlapBox(center, halfExtents, rotation, mask, hitTriggers);
    }
    static std::vector<Collider*> OverlapCapsule(Vec3 p0, Vec3 p1, float radius, LayerMask mask = kAllLayers,
                                                 bool hitTriggers = true) {
        return PhysicsWorld::Current().OverlapCapsule(p0, p1, radius, mask, hitTriggers);
    }
    static std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask mask = kAllLayers,
                                                bool hitTriggers = true) {
        return PhysicsWorld::Current().OverlapSphere(center, radius, mask, hitTriggers);
    }
};

}  // namespace engine
