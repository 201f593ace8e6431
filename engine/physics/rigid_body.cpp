/*
 * Holds a body's settings and passes them on to the simulation. Each setter stores its value in
 * the component, so it survives while the body is out of the world. While entry_ is set,
 * velocities also go straight to the Bullet body, whereas mass, gravity, kinematic and constraint
 * changes only mark the entry dirty. Placement is kept in the transform alone.
 */
#include "engine/physics/rigid_body.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_impl.h"

namespace engine {

using physics_detail::FromBt;
using physics_detail::ToBt;

namespace {
constexpr float kMinMass = 1e-4f;
}

// Velocities come through the getters because the stored members go stale while the simulation
// moves the source body. entry_ keeps its null default, otherwise the copy's destructor would
// remove the source's body.
RigidBody::RigidBody(const RigidBody& other)
    : Component(other),
      mass_(other.mass_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()),
      pendingVelocityChange_(other.pendingVelocityChange_),
      constraints_(other.constraints_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_) {}

RigidBody::~RigidBody() {
    if (entry_) entry_->impl->RemoveBody(this);
}

void RigidBody::OnEnable() {
    PhysicsWorld::Current().impl().AddBody(this);
}

void RigidBody::OnDisable() {
    if (entry_) entry_->impl->RemoveBody(this);
}

void RigidBody::SetMass(float mass) {
    // Zero, negative values and NaN all fail the comparison and become kMinMass.
    mass_ = mass > kMinMass ? mass : kMinMass;
    if (entry_) entry_->impl->MarkBodyDirty(entry_);
}

Vec3 RigidBody::velocity() const {
    if (entry_) return FromBt(entry_->body->getLinearVelocity());
    return velocity_;
}

void RigidBody::SetVelocity(Vec3 v) {
    velocity_ = v;
    if (entry_) {
        entry_->body->setLinearVelocity(ToBt(v));
        // Bullet puts resting bodies to sleep, and a sleeping body would not move with its new
        // velocity.
        entry_->body->activate(true);
    }
}

Vec3 RigidBody::angularVelocity() const {
    if (entry_) return FromBt(entry_->body->getAngularVelocity());
    return angularVelocity_;
}

void RigidBody::SetAngularVelocity(Vec3 w) {
    angularVelocity_ = w;
    if (entry_) {
        entry_->body->setAngularVelocity(ToBt(w));
        entry_->body->activate(true);
    }
}

void RigidBody::AddVelocityChange(Vec3 dv) {
    // Step clears the sum for each body it visits, so a kinematic body's change is dropped, not
    // saved up.
    pendingVelocityChange_ += dv;
}

void RigidBody::SetUseGravity(bool on) {
    if (on == useGravity_) return;
    useGravity_ = on;
    if (entry_) entry_->impl->MarkBodyDirty(entry_);
}

void RigidBody::SetKinematic(bool on) {
    if (on == isKinematic_) return;
    isKinematic_ = on;
    if (entry_) entry_->impl->MarkBodyDirty(entry_);
}

void RigidBody::SetConstraints(uint32_t freezeBits) {
    if (freezeBits == constraints_) return;
    constraints_ = freezeBits;
    if (entry_) entry_->impl->MarkBodyDirty(entry_);
}

Vec3 RigidBody::position() const {
    return transform().position();
}
void RigidBody::SetPosition(Vec3 p) {
    transform().SetPosition(p);
}
Quat RigidBody::rotation() const {
    return transform().rotation();
}
void RigidBody::SetRotation(Quat q) {
    transform().SetRotation(q);
}

}  // namespace engine
