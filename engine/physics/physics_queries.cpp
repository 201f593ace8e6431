// Ray and overlap queries. Each brings the simulation up to date first, so placements set earlier in
// the frame count, and filters by the colliders' current layers.
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_impl.h"

namespace engine {

using namespace physics_detail;

namespace {

// Finds the nearest collider along a ray, or the colliders touching a box, sphere or capsule.
// Raycast sends a BroadphaseRay through Bullet's broadphase; it tests the candidate objects and
// reports to RayCallback, which keeps the closest accepted hit. The overlap methods build a query
// shape grown by kTouchSlop and pass it to RunOverlap, whose OverlapCallback gathers colliders
// from contact points. Both paths use QueryFilter twice: coarsely per broadphase object, then per
// collider once the compound child is known.
constexpr float kMaxRayLength = 1e5f;

struct QueryFilter {
    LayerMask mask = kAllLayers;
    bool hitTriggers = true;

    // Refuses a null entry, a collider that is no longer alive, and a layer outside 0-31, for
    // which Bit gives 0.
    bool Accepts(const ColliderEntry* e) const {
        return e && e->alive() && (mask & Layers::Bit(e->layer())) &&
               (hitTriggers || !e->collider->isTrigger());
    }
    // Broadphase stage: a collider's own object is judged at once, a body's children per hit.
    bool Candidate(const btBroadphaseProxy* proxy) const {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (ColliderEntry* e = ColliderOf(obj)) return Accepts(e);
        BodyEntry* b = BodyOf(obj);
        // A body's children may differ in layer, so a body with any child passes here and
        // addSingleResult judges the child that was hit.
        return b && b->compound->getNumChildShapes() > 0;
    }
};

struct RayCallback final : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    ColliderEntry* best = nullptr;
    btVector3 normal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Candidate(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound shape Bullet puts the child's index in m_triangleIndex; a standalone
        // object has no shape info and gets -1.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderEntry* e = ColliderAt(r.m_collisionObject, child);
        // A refused hit returns the old fraction and so does not shorten the ray: a filtered-out
        // trigger at 0.2 cannot hide a wall at 0.5.
        if (!filter.Accepts(e) || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = e;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* query = nullptr;
    std::vector<ColliderEntry*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Candidate(proxy); }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // The query shape is grown by the touching slop, so touching shows as a slight overlap.
        if (cp.getDistance() > 0.f) return 0;
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == query ? w1 : w0;
        // For a body the wrapper holds the child shape, whose user pointer BuildShape set to its
        // entry, so no child index is needed.
        auto* e = static_cast<ColliderEntry*>(other->getCollisionShape()->getUserPointer());
        if (filter.Accepts(e) && std::find(found.begin(), found.end(), e) == found.end()) found.push_back(e);
        return 0;
    }
};

// Walks the broadphase itself: boxes, the bulk of any yard, take the exact slab test in their own
// frame; every other shape goes through Bullet's general convex cast.
struct BroadphaseRay final : btBroadphaseRayCallback {
    btVector3 from, to;
    btTransform fromPose, toPose;
    RayCallback& result;

    // Fills the fields Bullet's tree walk reads. The two ends must differ, which Raycast ensures;
    // an axis the ray does not move along gets BT_LARGE_FLOAT instead of a division by zero.
    BroadphaseRay(const btVector3& f, const btVector3& t, RayCallback& r) : from(f), to(t), result(r) {
        fromPose.setIdentity();
        fromPose.setOrigin(f);
        toPose.setIdentity();
        toPose.setOrigin(t);
        btVector3 dir = (t - f).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? BT_LARGE_FLOAT : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.f;
        }
        m_lambda_max = dir.dot(t - f);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than fraction 0, so the remaining objects are passed over.
        if (result.m_closestHitFraction == btScalar(0)) return false;
        if (!result.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) return true;
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* shape = obj->getCollisionShape();
        const btTransform& pose = obj->getWorldTransform();
        // Only standalone boxes come this way; a solid box on a body sits inside a compound shape.
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            btTransform inv = pose.inverse();
            // Goes in as the best fraction so far, so a box farther away fails the test; on a hit
            // it comes out as the entry fraction.
            btScalar param = result.m_closestHitFraction;
            btVector3 normal(0, 0, 0);
            // A ray that starts inside the box gets no entry face (zero normal): it does not hit it.
            if (btRayAabb(inv * from, inv * to, -h, h, param, normal) && !normal.fuzzyZero()) {
                // btRayAabb's normal points into the box; a hit normal points out of it.
                btCollisionWorld::LocalRayResult r(obj, nullptr, pose.getBasis() * -normal, param);
                result.addSingleResult(r, true);
            }
            return true;
        }
        btCollisionWorld::rayTestSingle(fromPose, toPose, const_cast<btCollisionObject*>(obj),
                                        const_cast<btCollisionShape*>(shape), pose, result);
        return true;
    }
};

}  // namespace

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, RaycastHit* hit,
                           bool hitTriggers) {
    Vec3 dir = Normalized(direction);
    // Written as a negated comparison so that a NaN distance is refused too.
    if (dir == vec3::zero || !(maxDistance > 0.f)) return false;
    // Keeps the end point finite when the caller passes an infinite distance.
    float length = std::min(maxDistance, kMaxRayLength);
    impl_->Sync();
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCallback cb;
    cb.filter = {mask, hitTriggers};
    BroadphaseRay ray(from, to, cb);
    impl_->broadphase.rayTest(from, to, ray);
    if (!cb.best) return false;
    if (hit) {
        // Fractions count along the clamped length, not maxDistance: length 50 and fraction 0.2
        // give a distance of 10.
        hit->distance = cb.m_closestHitFraction * length;
        hit->point = origin + dir * hit->distance;
        hit->normal = Normalized(FromBt(cb.normal));
        hit->collider = cb.best->collider;
    }
    return true;
}

namespace {
std::vector<Collider*> RunOverlap(PhysicsWorld::Impl& impl, btCollisionShape& shape, const btTransform& pose,
                                  LayerMask mask, bool hitTriggers) {
    impl.Sync();
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(pose);
    OverlapCallback cb;
    cb.filter = {mask, hitTriggers};
    cb.query = &query;
    impl.world.contactTest(&query, cb);
    std::vector<Collider*> out;
    out.reserve(cb.found.size());
    for (ColliderEntry* e : cb.found) out.push_back(e->collider);
    return out;
}
}  // namespace

std::vector<Collider*> PhysicsWorld::OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, LayerMask mask,
                                                bool hitTriggers) {
    // Half extents of 0.5 become 0.501, so a neighbour whose face lies exactly at 0.5 overlaps by
    // 0.001 and is found.
    btBoxShape shape(ToBt(glm::abs(halfExtents) + Vec3{kTouchSlop}));
    shape.setMargin(0.f);
    return RunOverlap(*impl_, shape, btTransform(ToBt(glm::normalize(rotation)), ToBt(center)), mask,
                      hitTriggers);
}

// p0 and p1 are the centres of the end caps: (0,0,0) to (0,2,0) with radius 0.5 reaches from y =
// -0.501 to 2.501.
std::vector<Collider*> PhysicsWorld::OverlapCapsule(Vec3 p0, Vec3 p1, float radius, LayerMask mask,
                                                    bool hitTriggers) {
    float r = std::fabs(radius) + kTouchSlop;
    Vec3 axis = p1 - p0;
    float length = Magnitude(axis);
    // So short an axis gives no reliable direction. The plain radius is passed on because
    // OverlapSphere adds the slop itself.
    if (length < 1e-6f) return OverlapSphere(p0, radius, mask, hitTriggers);
    // Bullet's capsule runs along its local y.
    btCapsuleShape shape(r, length);
    Quat q = FromToRotation(vec3::up, axis / length);
    return RunOverlap(*impl_, shape, btTransform(ToBt(q), ToBt((p0 + p1) * 0.5f)), mask, hitTriggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                                   bool hitTriggers) {
    btSphereShape shape(std::fabs(radius) + kTouchSlop);
    return RunOverlap(*impl_, shape, btTransform(btQuaternion::getIdentity(), ToBt(center)), mask,
                      hitTriggers);
}

}  // namespace engine
