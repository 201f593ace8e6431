// Trigger overlaps: which pairs of colliders (at least one a trigger) overlap after a step, compared
// with the step before, and the enter / leave calls to both objects' components.
#include "engine/physics/physics_impl.h"

namespace engine {

using namespace physics_detail;

namespace {

uint64_t PairKey(const ColliderEntry* a, const ColliderEntry* b) {
    uint32_t lo = std::min(a->serial, b->serial), hi = std::max(a->serial, b->serial);
    return (uint64_t(lo) << 32) | hi;
}

bool Meets(const ColliderEntry* a, const ColliderEntry* b) {
    if (a == b || !a->alive() || !b->alive()) return false;
    if (!a->collider->isTrigger() && !b->collider->isTrigger()) return false;
    if (&a->owner() == &b->owner()) return false;
    if (a->body && a->body == b->body) return false;
    return Layers::LayersCollide(a->layer(), b->layer());
}

// The components of the collider's object and, when the collider belongs to a body on another
// object (a wheel box under the car), of the body's object too.
void CallAll(Collider& self, bool enter, Collider& other) {
    std::vector<Handle<Component>> list;
    GameObject& g = self.gameObject();
    for (auto& c : g.components()) list.emplace_back(c.get());
    if (RigidBody* rb = self.attachedBody(); rb && &rb->gameObject() != &g)
        for (auto& c : rb->gameObject().components()) list.emplace_back(c.get());
    for (auto& h : list) {
        Component* c = h.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (enter)
            c->OnTriggerEnter(other);
        else
            c->OnTriggerLeave(other);
    }
}

}  // namespace

void PhysicsWorld::Impl::UpdateTriggers() {
    for (auto& [key, pair] : pairs) pair.seen = false;
    std::vector<TriggerEvent> events;
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        ColliderEntry* s0 = ColliderOf(o0);
        ColliderEntry* s1 = ColliderOf(o1);
        if (!(s0 && s0->collider->isTrigger()) && !(s1 && s1->collider->isTrigger())) continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kTouchSlop) continue;
            ColliderEntry* a = ColliderAt(o0, pt.m_index0);
            ColliderEntry* b = ColliderAt(o1, pt.m_index1);
            if (!a || !b || !Meets(a, b)) continue;
            uint64_t key = PairKey(a, b);
            auto it = pairs.find(key);
            if (it != pairs.end()) {
                it->second.seen = true;
                continue;
            }
            if (a->serial > b->serial) std::swap(a, b);
            TriggerPair& p = pairs[key];
            p.a = a->collider;
            p.b = b->collider;
            p.rawA = a->collider;
            p.rawB = b->collider;
            p.seen = true;
            events.push_back({true, key, p.a, p.b, p.rawA, p.rawB});
        }
    }
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        TriggerPair& p = it->second;
        events.push_back({false, it->first, p.a, p.b, p.rawA, p.rawB});
        it = pairs.erase(it);
    }
    if (!events.empty()) Deliver(std::move(events));
}

std::vector<TriggerEvent> PhysicsWorld::Impl::TakePairsOf(uint32_t serial) {
    std::vector<TriggerEvent> out;
    for (auto it = pairs.begin(); it != pairs.end();) {
        uint32_t lo = uint32_t(it->first >> 32), hi = uint32_t(it->first);
        if (lo != serial && hi != serial) {
            ++it;
            continue;
        }
        TriggerPair& p = it->second;
        out.push_back({false, it->first, p.a, p.b, p.rawA, p.rawB});
        it = pairs.erase(it);
    }
    return out;
}

void PhysicsWorld::Impl::Deliver(std::vector<TriggerEvent> events) {
    // The colliders' memory lives at least to the end of the frame (destruction is deferred), so the
    // raw pointers are safe here even for a collider destroyed by an earlier callback; its own
    // components then read as gone and are skipped.
    for (TriggerEvent& ev : events) {
        if (ev.enter && !PairActive(ev.key)) continue;  // an earlier callback ended it
        CallAll(*ev.rawA, ev.enter, *ev.rawB);
        if (ev.enter && !PairActive(ev.key)) continue;
        CallAll(*ev.rawB, ev.enter, *ev.rawA);
    }
}

}  // namespace engine
