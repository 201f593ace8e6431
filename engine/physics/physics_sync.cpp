// The sync that brings Bullet up to date with transforms and settings before every step and query.
// Changed placements arrive as transform watch ids, so a sync costs what changed, not what exists.
#include <algorithm>

#include "engine/physics/physics_impl.h"

namespace engine {

using namespace physics_detail;

namespace {

bool Near(const btTransform& a, const btTransform& b) {
    constexpr float kEps = 1e-6f;
    if ((a.getOrigin() - b.getOrigin()).length2() > kEps * kEps) return false;
    btQuaternion qa = a.getRotation(), qb = b.getRotation();
    return std::fabs(std::fabs(qa.dot(qb)) - 1.f) < kEps;
}

bool SameScale(Vec3 a, Vec3 b) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), Vec3{1e-6f}));
}

}  // namespace

// ---- placement -----------------------------------------------------------------------------------

void PhysicsWorld::Impl::BuildShape(ColliderEntry* e) {
    Collider* c = e->collider;
    Vec3 s = glm::abs(c->transform().lossyScale());
    constexpr float kMin = 1e-4f;
    switch (c->shape()) {
        case Collider::Shape::Box: {
            Vec3 h = glm::max(c->HalfExtents(s), Vec3{kMin});
            auto box = std::make_unique<btBoxShape>(ToBt(h));
            // Bullet rounds a box's edges by its margin in distance queries; boxes side by side on
            // a grid must touch along their edges, so keep them sharp.
            box->setMargin(0.f);
            e->shape = std::move(box);
            break;
        }
        case Collider::Shape::Sphere:
            e->shape = std::make_unique<btSphereShape>(std::max(c->HalfExtents(s).x, kMin));
            break;
        case Collider::Shape::Capsule: {
            auto* cap = static_cast<CapsuleCollider*>(c);
            float r = std::max(cap->worldRadius(s), kMin);
            float cylinder = std::max(cap->worldHeight(s) - 2.f * r, 0.f);
            switch (cap->axis()) {
                case CapsuleCollider::Axis::X:
                    e->shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
                    break;
                case CapsuleCollider::Axis::Y:
                    e->shape = std::make_unique<btCapsuleShape>(r, cylinder);
                    break;
                case CapsuleCollider::Axis::Z:
                    e->shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
                    break;
            }
            break;
        }
    }
    e->shape->setUserPointer(e);
    e->builtScale = s;
    e->shapeDirty = false;
}

void PhysicsWorld::Impl::Place(ColliderEntry* e) {
    Collider* c = e->collider;
    if (!e->shape || e->shapeDirty || !SameScale(e->builtScale, glm::abs(c->transform().lossyScale())))
        BuildShape(e);
    BodyEntry* b = e->body;
    if (b && !c->isTrigger()) {
        btTransform local = BodyPose(b->rb->transform()).inverse() * PoseOf(c->transform(), c->center());
        b->compound->addChildShape(local, e->shape.get());
        e->childIndex = b->compound->getNumChildShapes() - 1;
        MarkBodyDirty(b);
    } else {
        e->object = std::make_unique<btCollisionObject>();
        btCollisionObject* o = e->object.get();
        o->setCollisionShape(e->shape.get());
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o->setCollisionFlags(flags);
        o->setUserPointer(e);
        o->setUserIndex(kColliderObject);
        o->setWorldTransform(PoseOf(c->transform(), c->center()));
        o->forceActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        ++insertsSinceOptimize;
    }
    e->placed = true;
}

void PhysicsWorld::Impl::Unplace(ColliderEntry* e) {
    if (!e->placed) return;
    if (e->object) {
        world.removeCollisionObject(e->object.get());
        e->object.reset();
    } else if (BodyEntry* b = e->body; b && e->childIndex >= 0) {
        btCompoundShape& compound = *b->compound;
        int last = compound.getNumChildShapes() - 1;
        compound.removeChildShapeByIndex(e->childIndex);
        // The last child moved into the freed slot.
        if (e->childIndex != last)
            static_cast<ColliderEntry*>(compound.getChildShape(e->childIndex)->getUserPointer())->childIndex =
                e->childIndex;
        MarkBodyDirty(b);
    }
    e->childIndex = -1;
    e->placed = false;
}

void PhysicsWorld::Impl::Resolve(ColliderEntry* e) {
    e->needsResolve = false;
    if (!e->collider->Alive()) return;  // destroyed this frame; OnDisable takes it out
    RigidBody* rb = e->collider->attachedBody();
    BodyEntry* nb = rb ? rb->entry_ : nullptr;
    bool scaleChanged =
        e->shape && !SameScale(e->builtScale, glm::abs(e->collider->transform().lossyScale()));
    if (!e->placed || nb != e->body || e->replace || e->shapeDirty || scaleChanged) {
        Unplace(e);
        if (e->body != nb) {
            if (e->body) std::erase(e->body->attached, e);
            e->body = nb;
            if (nb) nb->attached.push_back(e);
        }
        e->replace = false;
        Place(e);
        return;
    }
    PushPlacement(e);
}

void PhysicsWorld::Impl::PushPlacement(ColliderEntry* e) {
    Collider* c = e->collider;
    if (e->object) {
        btTransform pose = PoseOf(c->transform(), c->center());
        if (Near(pose, e->object->getWorldTransform())) return;
        e->object->setWorldTransform(pose);
        world.updateSingleAabb(e->object.get());
    } else if (BodyEntry* b = e->body; b && e->childIndex >= 0) {
        btTransform local = BodyPose(b->rb->transform()).inverse() * PoseOf(c->transform(), c->center());
        if (Near(local, b->compound->getChildTransform(e->childIndex))) return;
        b->compound->updateChildTransform(e->childIndex, local, true);
        if (b->inWorld) world.updateSingleAabb(b->body.get());
    }
}

void PhysicsWorld::Impl::PushBody(BodyEntry* b) {
    if (!b->inWorld) return;
    const Transform& t = b->rb->transform();
    if (t.version() == b->writtenVersion) return;
    b->writtenVersion = t.version();
    btTransform pose = BodyPose(t);
    b->body->setWorldTransform(pose);
    // A dynamic body is teleported; a kinematic one keeps its last pose so Bullet derives its velocity.
    if (b->dynamic()) b->body->setInterpolationWorldTransform(pose);
    world.updateSingleAabb(b->body.get());
}

void PhysicsWorld::Impl::RebuildBody(BodyEntry* b) {
    b->settingsDirty = false;
    RigidBody* rb = b->rb;
    btRigidBody* body = b->body.get();
    bool kinematic = rb->isKinematic();
    if (b->inWorld && b->kinematicInWorld != kinematic) {
        world.removeRigidBody(body);
        b->inWorld = false;
    }
    int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);
    if (kinematic) {
        body->setMassProps(0.f, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        if (b->compound->getNumChildShapes() > 0) {
            b->compound->recalculateLocalAabb();
            b->compound->calculateLocalInertia(rb->mass_, inertia);
        } else {
            inertia.setValue(0.1f * rb->mass_, 0.1f * rb->mass_, 0.1f * rb->mass_);
        }
        body->setMassProps(rb->mass_, inertia);
    }
    uint32_t k = rb->constraints_;
    body->setLinearFactor(
        btVector3(k & kFreezePositionX ? 0 : 1, k & kFreezePositionY ? 0 : 1, k & kFreezePositionZ ? 0 : 1));
    body->setAngularFactor(
        btVector3(k & kFreezeRotationX ? 0 : 1, k & kFreezeRotationY ? 0 : 1, k & kFreezeRotationZ ? 0 : 1));
    body->updateInertiaTensor();
    int bflags = body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    if (!rb->useGravity_) bflags |= BT_DISABLE_WORLD_GRAVITY;
    body->setFlags(bflags);
    body->setGravity(rb->useGravity_ && !kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
    if (!b->inWorld) {
        body->setWorldTransform(BodyPose(rb->transform()));
        body->setInterpolationWorldTransform(body->getWorldTransform());
        b->writtenVersion = rb->transform().version();
        world.addRigidBody(body);
        body->setActivationState(DISABLE_DEACTIVATION);
        b->inWorld = true;
        b->kinematicInWorld = kinematic;
    } else {
        world.updateSingleAabb(body);
    }
}

// ---- sync ----------------------------------------------------------------------------------------

void PhysicsWorld::Impl::Sync() {
    DrainWatchIds();
    if (!dirty.empty()) {
        std::vector<uint32_t> ids;
        ids.swap(dirty);
        auto& records = Records();
        for (uint32_t id : ids) {
            TransformRecord* r = id < records.size() ? records[id] : nullptr;
            if (!r || r->impl != this) continue;
            r->queued = false;
            if (r->body) PushBody(r->body);
            // A changed placement may also be a new parent: resolve finds the body again.
            for (ColliderEntry* e : r->colliders)
                if (!e->needsResolve) {
                    e->needsResolve = true;
                    resolve.push_back(e);
                }
        }
    }
    for (size_t i = 0; i < resolve.size(); ++i) Resolve(resolve[i]);
    resolve.clear();
    std::vector<BodyEntry*> changed;
    changed.swap(dirtyBodies);
    for (BodyEntry* b : changed) RebuildBody(b);
    // Inserting one by one (a scene of junk) leaves a poor tree that slows every query; rebuild it
    // once after a large batch, when the new leaves have settled into the tree of resting objects
    // (Bullet moves them there a step or two after they stop moving).
    if (insertsSinceOptimize >= 256 && insertsSinceOptimize * 8 >= colliders.size()) optimizePending = true;
    if (optimizePending && broadphase.m_sets[0].m_leaves * 8 <= broadphase.m_sets[1].m_leaves) {
        // Top-down down to small groups: nearly the query speed of the default rebuild at a tenth
        // of its cost (a couple of milliseconds for a yard of 5,000 pieces).
        broadphase.m_sets[1].optimizeTopDown(16);
        insertsSinceOptimize = 0;
        optimizePending = false;
    }
}

}  // namespace engine
