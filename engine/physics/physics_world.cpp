// The physics world's step: apply pending velocity changes, simulate, write dynamic bodies back to
// their transforms, then report the trigger overlaps that began or ended.
#include "engine/physics/physics_world.h"

#include "engine/core/world.h"
#include "engine/physics/physics_impl.h"

namespace engine {

using namespace physics_detail;

namespace physics_detail {

ColliderEntry* ColliderOf(const btCollisionObject* obj) {
    return obj && obj->getUserIndex() == kColliderObject ? static_cast<ColliderEntry*>(obj->getUserPointer())
                                                         : nullptr;
}

BodyEntry* BodyOf(const btCollisionObject* obj) {
    return obj && obj->getUserIndex() == kBodyObject ? static_cast<BodyEntry*>(obj->getUserPointer())
                                                     : nullptr;
}

ColliderEntry* ColliderAt(const btCollisionObject* obj, int childIndex) {
    if (ColliderEntry* e = ColliderOf(obj)) return e;
    BodyEntry* b = BodyOf(obj);
    if (!b || childIndex < 0 || childIndex >= b->compound->getNumChildShapes()) return nullptr;
    return static_cast<ColliderEntry*>(b->compound->getChildShape(childIndex)->getUserPointer());
}

namespace {
// The body an object moves with: the body itself, or the body a collider is attached to.
BodyEntry* OwningBody(ColliderEntry* c, BodyEntry* b) {
    return b ? b : (c ? c->body : nullptr);
}
}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    ColliderEntry* c0 = ColliderOf(o0);
    ColliderEntry* c1 = ColliderOf(o1);
    BodyEntry* b0 = BodyOf(o0);
    BodyEntry* b1 = BodyOf(o1);
    if ((!c0 && !b0) || (!c1 && !b1)) return false;
    // Bullet would skip pairs without a dynamic body; triggers must meet static and kinematic ones too.
    bool wanted = (c0 && c0->collider->isTrigger()) || (c1 && c1->collider->isTrigger()) ||
                  (b0 && b0->dynamic()) || (b1 && b1->dynamic());
    if (!wanted) return false;
    BodyEntry* ob0 = OwningBody(c0, b0);
    if (ob0 && ob0 == OwningBody(c1, b1)) return false;
    if (c0 && c1 && &c0->owner() == &c1->owner()) return false;
    return true;
}

bool Dispatcher::needsCollision(const btCollisionObject* o0, const btCollisionObject* o1) {
    ColliderEntry* c0 = ColliderOf(o0);
    ColliderEntry* c1 = ColliderOf(o1);
    BodyEntry* b0 = BodyOf(o0);
    BodyEntry* b1 = BodyOf(o1);
    if ((!c0 && !b0) || (!c1 && !b1)) return false;
    if ((c0 && !c0->alive()) || (c1 && !c1->alive())) return false;
    // A body's colliders may sit on different layers: ChildPairMeets sorts them one by one.
    if (b0 || b1) return true;
    return Layers::LayersCollide(c0->layer(), c1->layer());
}

bool ChildPairMeets(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* e0 = static_cast<const ColliderEntry*>(s0->getUserPointer());
    auto* e1 = static_cast<const ColliderEntry*>(s1->getUserPointer());
    if (!e0 || !e1) return true;  // a query's own shape
    if (!e0->alive() || !e1->alive()) return false;
    if (e0->body && e0->body == e1->body) return false;
    return Layers::LayersCollide(e0->layer(), e1->layer());
}

}  // namespace physics_detail

// ---- PhysicsWorld --------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Current() {
    return World::Current().EnsureSubsystem<PhysicsWorld>();
}

Vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::SetGravity(Vec3 g) {
    impl_->gravity = g;
    impl_->world.setGravity(ToBt(g));
    for (BodyEntry* b : impl_->bodies) impl_->MarkBodyDirty(b);
}

size_t PhysicsWorld::colliderCount() const {
    return impl_->colliders.size();
}
size_t PhysicsWorld::bodyCount() const {
    return impl_->bodies.size();
}
size_t PhysicsWorld::triggerPairCount() const {
    return impl_->pairs.size();
}

void PhysicsWorld::PhysicsStep(float dt) {
    impl_->Step(dt);
}

void PhysicsWorld::EndOfFrame() {
    // Keeps the list of changed transforms short even in frames without a step.
    impl_->Sync();
}

void PhysicsWorld::Impl::ClearStaleContacts() {
    // Bullet keeps the contact points of a pair it no longer tests (a collider moved to a layer that
    // does not meet, or destroyed this frame) and would go on solving them: drop them.
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btManifoldPoint& pt = m->getContactPoint(0);
        ColliderEntry* a = ColliderAt(m->getBody0(), pt.m_index0);
        ColliderEntry* b = ColliderAt(m->getBody1(), pt.m_index1);
        if (!a || !b || !ChildPairMeets(a->shape.get(), b->shape.get())) m->clearManifold();
    }
}

void PhysicsWorld::Impl::Step(float dt) {
    Sync();
    for (BodyEntry* b : bodies) {
        RigidBody* rb = b->rb;
        Vec3 dv = rb->pendingVelocityChange_;
        rb->pendingVelocityChange_ = vec3::zero;
        if (!b->inWorld || !b->dynamic()) continue;
        btRigidBody& body = *b->body;
        if (dv != vec3::zero) body.setLinearVelocity(body.getLinearVelocity() + ToBt(dv));
        // Bullet's factors only scale impulses; a velocity set directly must respect frozen axes too.
        if (rb->constraints_ != kFreezeNone) {
            body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
            body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
        }
    }
    ClearStaleContacts();
    // One step of exactly dt: the World already runs the fixed-step loop.
    world.stepSimulation(dt, 0, dt);
    for (BodyEntry* b : bodies) {
        if (!b->inWorld || !b->dynamic()) continue;
        const btTransform& pose = b->body->getWorldTransform();
        Transform& t = b->rb->transform();
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        b->writtenVersion = t.version();
    }
    UpdateTriggers();
}

}  // namespace engine
