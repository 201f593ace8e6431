#pragma once
// Inside of the physics world: the Bullet mirror of colliders and bodies. Only engine/physics
// sources include this header; it is the one place that sees Bullet.
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace engine {
namespace physics_detail {

struct BodyEntry;
struct TransformRecord;

inline btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

// What a Bullet collision object stands for (its user index).
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

// Gaps up to this count as touching, for triggers and queries alike: neighbours on a grid meet.
inline constexpr float kTouchSlop = 1e-3f;

// A collider in the world. Triggers and colliders without a body have a collision object of their
// own; solid colliders of a body are children of the body's compound shape.
struct ColliderEntry {
    Collider* collider = nullptr;
    PhysicsWorld::Impl* impl = nullptr;
    TransformRecord* record = nullptr;
    uint32_t serial = 0;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // standalone placement only
    BodyEntry* body = nullptr;                  // attached body, if any
    int childIndex = -1;                        // in body->compound when a child
    bool placed = false;                        // in the simulation (standalone or child)
    bool needsResolve = true;                   // attachment may have changed
    bool shapeDirty = true;
    bool replace = false;  // placement must be rebuilt (trigger flag changed)
    Vec3 builtScale{0.f};
    size_t index = 0;

    bool standalone() const { return placed && object != nullptr; }
    GameObject& owner() const { return collider->gameObject(); }
    int layer() const { return collider->gameObject().layer(); }
    bool alive() const { return collider->Alive(); }
};

struct BodyEntry {
    RigidBody* rb = nullptr;
    PhysicsWorld::Impl* impl = nullptr;
    TransformRecord* record = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderEntry*> attached;  // every collider that names this body, children or not
    uint64_t writtenVersion = 0;           // transform version after our own write-back
    bool inWorld = false;
    bool kinematicInWorld = false;
    bool settingsDirty =
        false;  // in dirtyBodies: mass, kinematic flag, gravity, constraints or children changed

    bool dynamic() const { return !rb->isKinematic(); }
    int layer() const { return rb->gameObject().layer(); }
};

// One per transform that carries colliders or a body; its id is the transform's watch id.
struct TransformRecord {
    Transform* transform = nullptr;
    PhysicsWorld::Impl* impl = nullptr;
    uint32_t id = 0;
    std::vector<ColliderEntry*> colliders;
    BodyEntry* body = nullptr;
    bool queued = false;
};

struct TriggerPair {
    Handle<Collider> a, b;
    Collider* rawA = nullptr;
    Collider* rawB = nullptr;
    bool seen = false;
};

struct TriggerEvent {
    bool enter = false;
    uint64_t key = 0;
    Handle<Collider> a, b;
    Collider* rawA = nullptr;
    Collider* rawB = nullptr;
};

class Dispatcher final : public btCollisionDispatcher {
public:
    explicit Dispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// Watch id -> record, shared by every physics world (ids are global, like the transforms' list).
std::vector<TransformRecord*>& Records();
std::vector<uint32_t>& FreeIds();

inline btTransform PoseOf(const Transform& t, Vec3 localCenter) {
    return btTransform(ToBt(t.rotation()), ToBt(t.TransformPoint(localCenter)));
}
inline btTransform BodyPose(const Transform& t) {
    return btTransform(ToBt(t.rotation()), ToBt(t.position()));
}

// Per-child filter of compound shapes: the collision matrix between the two colliders' layers.
bool ChildPairMeets(const btCollisionShape* s0, const btCollisionShape* s1);

ColliderEntry* ColliderOf(const btCollisionObject* obj);
BodyEntry* BodyOf(const btCollisionObject* obj);
// The collider behind a hit: the object's own, or the compound child at childIndex.
ColliderEntry* ColliderAt(const btCollisionObject* obj, int childIndex);

}  // namespace physics_detail

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    // Registration from component hooks.
    void AddCollider(Collider* c);
    // notify: deliver the leave events of the collider's overlaps at once (not when torn down).
    void RemoveCollider(Collider* c, bool notify);
    void AddBody(RigidBody* rb);
    void RemoveBody(RigidBody* rb);
    void MarkShapeDirty(physics_detail::ColliderEntry* e);
    // replace: take the collider out and put it back even if its body stays the same.
    void MarkResolve(physics_detail::ColliderEntry* e, bool replace = false);
    void MarkBodyDirty(physics_detail::BodyEntry* b);

    // Brings the simulation up to date with every transform and setting changed since the last call.
    void Sync();
    void Step(float dt);
    void ClearStaleContacts();
    void UpdateTriggers();
    void Deliver(std::vector<physics_detail::TriggerEvent> events);
    bool PairActive(uint64_t key) const { return pairs.count(key) > 0; }

    physics_detail::PairFilter filter;  // first: the broadphase below holds on to it
    // Bullet's pools are written through whole when made (4 MB at its defaults); a quarter still holds
    // a busy yard's contacts, and any beyond it are allocated one by one.
    static btDefaultCollisionConstructionInfo PoolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 1024;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
        return info;
    }
    btDefaultCollisionConfiguration config{PoolSizes()};
    physics_detail::Dispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<physics_detail::ColliderEntry*> colliders;  // entry->index is the position here
    std::vector<physics_detail::BodyEntry*> bodies;
    std::vector<uint32_t> dirty;  // watch ids of records with changed placement or settings
    std::vector<physics_detail::ColliderEntry*> resolve;
    std::vector<physics_detail::BodyEntry*> dirtyBodies;
    std::map<uint64_t, physics_detail::TriggerPair> pairs;
    uint32_t nextSerial = 1;
    size_t insertsSinceOptimize = 0;
    bool optimizePending = false;
    Vec3 gravity{0.f, -9.81f, 0.f};

private:
    physics_detail::TransformRecord* RecordFor(Transform& t);
    void ReleaseRecord(physics_detail::TransformRecord* r);
    void DrainWatchIds();
    void Queue(physics_detail::TransformRecord* r);
    void Resolve(physics_detail::ColliderEntry* e);
    void Place(physics_detail::ColliderEntry* e);
    void Unplace(physics_detail::ColliderEntry* e);
    void BuildShape(physics_detail::ColliderEntry* e);
    void PushPlacement(physics_detail::ColliderEntry* e);
    void PushBody(physics_detail::BodyEntry* b);
    void RebuildBody(physics_detail::BodyEntry* b);
    std::vector<physics_detail::TriggerEvent> TakePairsOf(uint32_t serial);
};

}  // namespace engine
