// Registration of colliders and bodies from their component hooks, and the records that tie each
// followed transform (by its watch id) to the colliders and body on it.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/physics_impl.h"

namespace engine {

using namespace physics_detail;

namespace physics_detail {

// Keeps the bookkeeping between components and their Bullet counterparts. Adding a collider or
// body creates an entry, links it to the component and to its transform's record, and queues it;
// the entry enters the simulation only at the next Sync. Removal takes effect at once and must
// clear every list that still points to the entry before deleting it. The record table and free
// ids are shared by all worlds, while the entries and queues belong to one.
std::vector<TransformRecord*>& Records() {
    // Slot 0 stays null because watch id 0 means that a transform is not followed.
    static std::vector<TransformRecord*> records(1, nullptr);
    return records;
}
std::vector<uint32_t>& FreeIds() {
    static std::vector<uint32_t> ids;
    return ids;
}

}  // namespace physics_detail

PhysicsWorld::Impl::Impl() {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(ToBt(gravity));
    // Static colliders sleep; we push their boxes ourselves when their transforms change, so Bullet
    // need not recompute thousands of them every step.
    world.setForceUpdateAllAabbs(false);
    // These hooks are Bullet globals, shared by all worlds; each constructor stores the same
    // function.
    gCompoundChildShapePairCallback = &ChildPairMeets;
    gCompoundCompoundChildShapePairCallback = &ChildPairMeets;
}

PhysicsWorld::Impl::~Impl() {
    for (ColliderEntry* e : colliders) {
        if (e->object) world.removeCollisionObject(e->object.get());
        delete e;
    }
    for (BodyEntry* b : bodies) {
        if (b->inWorld) world.removeRigidBody(b->body.get());
        delete b;
    }
    // The table also holds other worlds' records, so slots are nulled rather than erased: an id is
    // an index and must not shift.
    for (TransformRecord*& r : Records())
        if (r && r->impl == this) {
            FreeIds().push_back(r->id);
            delete r;
            r = nullptr;
        }
}

// ---- records -------------------------------------------------------------------------------------

TransformRecord* PhysicsWorld::Impl::RecordFor(Transform& t) {
    auto& records = Records();
    // The transform is compared as well, so an outdated id cannot return another transform's
    // record.
    if (uint32_t id = t.watchId(); id && id < records.size() && records[id] && records[id]->transform == &t)
        return records[id];
    auto* r = new TransformRecord;
    r->transform = &t;
    r->impl = this;
    if (!FreeIds().empty()) {
        r->id = FreeIds().back();
        FreeIds().pop_back();
        records[r->id] = r;
    } else {
        r->id = uint32_t(records.size());
        records.push_back(r);
    }
    t.SetWatchId(r->id);
    return r;
}

// Does nothing while a collider or body still uses the record, so callers detach theirs first and
// must not touch r afterwards.
void PhysicsWorld::Impl::ReleaseRecord(TransformRecord* r) {
    if (!r->colliders.empty() || r->body) return;
    if (r->transform->watchId() == r->id) r->transform->SetWatchId(0);
    Records()[r->id] = nullptr;
    FreeIds().push_back(r->id);
    delete r;
}

void PhysicsWorld::Impl::Queue(TransformRecord* r) {
    if (r->queued) return;
    r->queued = true;
    // Goes to the owning world's list, not this one's: the changed ids cover all worlds, and
    // whichever syncs first drains and clears them.
    r->impl->dirty.push_back(r->id);
}

void PhysicsWorld::Impl::DrainWatchIds() {
    auto& ids = Transform::ChangedWatchIds();
    auto& records = Records();
    for (uint32_t id : ids)
        if (id < records.size() && records[id]) Queue(records[id]);
    ids.clear();
}

// ---- registration --------------------------------------------------------------------------------

void PhysicsWorld::Impl::AddCollider(Collider* c) {
    if (c->entry_) return;
    auto* e = new ColliderEntry;
    e->collider = c;
    e->impl = this;
    e->serial = nextSerial++;
    e->record = RecordFor(c->transform());
    e->record->colliders.push_back(e);
    e->index = colliders.size();
    colliders.push_back(e);
    c->entry_ = e;
    // Pushed directly because needsResolve starts out true, and MarkResolve would return without
    // queueing.
    resolve.push_back(e);
}

void PhysicsWorld::Impl::RemoveCollider(Collider* c, bool notify) {
    ColliderEntry* e = c->entry_;
    if (!e) return;
    // Must come before the body link is dropped, since a compound child is found through e->body.
    Unplace(e);
    if (e->body) std::erase(e->body->attached, e);
    auto& list = e->record->colliders;
    std::erase(list, e);
    ReleaseRecord(e->record);
    // The last entry fills the gap: removing index 1 of 5 moves entry 4 to slot 1 and updates its
    // index.
    colliders[e->index] = colliders.back();
    colliders[e->index]->index = e->index;
    colliders.pop_back();
    std::erase(resolve, e);
    std::vector<TriggerEvent> leaves = TakePairsOf(e->serial);
    c->entry_ = nullptr;
    delete e;
    // Last: the callbacks may add or remove colliders themselves.
    if (notify && !leaves.empty()) Deliver(std::move(leaves));
}

void PhysicsWorld::Impl::AddBody(RigidBody* rb) {
    if (rb->entry_) return;
    TransformRecord* r = RecordFor(rb->transform());
    if (r->body) {
        Log::Warning("object \"" + rb->gameObject().name() +
                     "\" has two rigid bodies; the second one is ignored");
        ReleaseRecord(r);
        // The ignored body keeps a null entry_, so a later RemoveBody returns early.
        return;
    }
    auto* b = new BodyEntry;
    b->rb = rb;
    b->impl = this;
    b->record = r;
    r->body = b;
    b->compound = std::make_unique<btCompoundShape>(true, 0);
    btRigidBody::btRigidBodyConstructionInfo info(rb->mass_, nullptr, b->compound.get(), btVector3(1, 1, 1));
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(b);
    b->body->setUserIndex(kBodyObject);
    b->body->setWorldTransform(BodyPose(rb->transform()));
    b->body->setInterpolationWorldTransform(b->body->getWorldTransform());
    b->body->setLinearVelocity(ToBt(rb->velocity_));
    b->body->setAngularVelocity(ToBt(rb->angularVelocity_));
    b->body->setActivationState(DISABLE_DEACTIVATION);
    bodies.push_back(b);
    rb->entry_ = b;
    MarkBodyDirty(b);
    // Colliders below (up to the next body) now belong to this one.
    for (Collider* c : rb->gameObject().GetComponentsInChildren<Collider>(true))
        if (c->entry_) MarkResolve(c->entry_);
}

void PhysicsWorld::Impl::RemoveBody(RigidBody* rb) {
    BodyEntry* b = rb->entry_;
    if (!b) return;
    std::vector<ColliderEntry*> attached = b->attached;
    for (ColliderEntry* e : attached) {
        Unplace(e);
        e->body = nullptr;
        MarkResolve(e);
    }
    // Saved so that AddBody can restore the motion if the component is registered again.
    rb->velocity_ = FromBt(b->body->getLinearVelocity());
    rb->angularVelocity_ = FromBt(b->body->getAngularVelocity());
    if (b->inWorld) world.removeRigidBody(b->body.get());
    std::erase(bodies, b);
    // Has to follow the loop above, because Unplace can put b back on this list.
    std::erase(dirtyBodies, b);
    b->record->body = nullptr;
    ReleaseRecord(b->record);
    rb->entry_ = nullptr;
    delete b;
}

void PhysicsWorld::Impl::MarkShapeDirty(ColliderEntry* e) {
    e->shapeDirty = true;
    Queue(e->record);
}

void PhysicsWorld::Impl::MarkResolve(ColliderEntry* e, bool replace) {
    // Merged before the early return, so a replace request is not lost when the entry is already
    // queued.
    e->replace = e->replace || replace;
    if (e->needsResolve) return;
    e->needsResolve = true;
    resolve.push_back(e);
}

void PhysicsWorld::Impl::MarkBodyDirty(BodyEntry* b) {
    // Several setting changes before a Sync thus lead to one RebuildBody, which clears the flag.
    if (b->settingsDirty) return;
    b->settingsDirty = true;
    dirtyBodies.push_back(b);
}

}  // namespace engine
