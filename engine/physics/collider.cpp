/*
 * Ties the shape settings of a component to its entry in the physics world. Enabling hands the
 * collider to the current PhysicsWorld, and entry_ is the link back for as long as it stays there.
 * Setters store the value and then mark that entry for later work; with no entry they only store,
 * so a shape can be set up before it is enabled. Each shape supplies its half extents for a given
 * scale, from which the world bounds are derived.
 */
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_impl.h"

namespace engine {

// entry_ is left out so that it starts null; sharing the source's entry would let one collider's
// destructor act on the other's.
Collider::Collider(const Collider& other)
    : Component(other), shape_(other.shape_), center_(other.center_), isTrigger_(other.isTrigger_) {}

Collider::~Collider() {
    // Normally OnDisable has taken it out already; this is the quiet path for a torn-down world.
    if (entry_) entry_->impl->RemoveCollider(this, false);
}

void Collider::OnEnable() {
    PhysicsWorld::Current().impl().AddCollider(this);
}

void Collider::OnDisable() {
    if (entry_) entry_->impl->RemoveCollider(this, true);
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    // A trigger has an object of its own even on a body: the placement changes.
    if (entry_) entry_->impl->MarkResolve(entry_, true);
}

void Collider::SetCenter(Vec3 c) {
    center_ = c;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (entry_) entry_->impl->MarkShapeDirty(entry_);
}

// Starts at the collider's own object and climbs. A body that is not simulated or not alive is
// passed over, and the search goes on to the parents.
RigidBody* Collider::attachedBody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (auto* rb = dynamic_cast<RigidBody*>(c.get()); rb && rb->simulated() && rb->Alive()) return rb;
    return nullptr;
}

Bounds Collider::bounds() const {
    const Transform& t = transform();
    Vec3 e = HalfExtents(glm::abs(t.lossyScale()));
    glm::mat3 r = glm::mat3_cast(t.rotation());
    Vec3 world{0.f};
    // Sums the absolute rotated axes, each scaled by its half extent. Half extents (2, 1, 1)
    // turned 90 degrees about Z become (1, 2, 1).
    for (int i = 0; i < 3; ++i) world += glm::abs(r[i]) * e[i];
    return {t.TransformPoint(center_), world};
}

BoxCollider::BoxCollider(Vec3 size, Vec3 center, bool trigger) : Collider(Shape::Box), size_(size) {
    SetCenter(center);
    SetTrigger(trigger);
}

void BoxCollider::SetSize(Vec3 size) {
    size_ = glm::abs(size);
    ShapeChanged();
}

SphereCollider::SphereCollider(float radius, Vec3 center, bool trigger)
    : Collider(Shape::Sphere), radius_(std::fabs(radius)) {
    SetCenter(center);
    SetTrigger(trigger);
}

void SphereCollider::SetRadius(float radius) {
    radius_ = std::fabs(radius);
    ShapeChanged();
}

CapsuleCollider::CapsuleCollider(float radius, float height, Axis axis, Vec3 center, bool trigger)
    : Collider(Shape::Capsule), radius_(std::fabs(radius)), height_(std::fabs(height)), axis_(axis) {
    SetCenter(center);
    SetTrigger(trigger);
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = std::fabs(radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = std::fabs(height);
    ShapeChanged();
}

void CapsuleCollider::SetAxis(Axis axis) {
    axis_ = axis;
    ShapeChanged();
}

// Uses the larger scale of the two axes across the capsule. For axis Y the indices wrap to 2 and
// 0, so radius 0.5 at scale (1, 3, 2) gives 1.
float CapsuleCollider::worldRadius(Vec3 s) const {
    int a = int(axis_);
    return radius_ * std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
}

// Never below the diameter, where the capsule has become a sphere: radius 0.5 and height 2 along Y
// at scale (4, 1, 1) give radius 2 and height 4.
float CapsuleCollider::worldHeight(Vec3 s) const {
    return std::max(height_ * s[int(axis_)], 2.f * worldRadius(s));
}

Vec3 CapsuleCollider::HalfExtents(Vec3 s) const {
    Vec3 e{worldRadius(s)};
    e[int(axis_)] = worldHeight(s) * 0.5f;
    return e;
}

}  // namespace engine
