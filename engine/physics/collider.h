#pragma once
// Collision shapes on scene objects: box, sphere and capsule, each solid or a trigger. A collider
// belongs to the nearest enabled RigidBody above it (on its object or a parent); without one it is
// static, and moving its transform moves it. Disabling the component takes it out of the world.
// Trigger enter / leave reach the components of the collider's object, and of its body's object when
// that is another one.
#include <algorithm>

#include "engine/core/bounds.h"
#include "engine/core/component.h"
#include "engine/core/vector.h"
#include "engine/physics/physics_world.h"

namespace engine {

class RigidBody;
namespace physics_detail {
struct ColliderEntry;
}

class Collider : public Component {
public:
    enum class Shape { Box, Sphere, Capsule };

    // A copy (clone) has the same settings and no simulation object of its own yet.
    Collider(const Collider& other);
    ~Collider() override;

    Shape shape() const { return shape_; }

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // Centre of the shape in the object's local space.
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 c);

    // The body this collider moves with, or null for a static collider.
    RigidBody* attachedBody() const;
    // World-space axis-aligned box around the shape, from the transform's current placement.
    Bounds bounds() const;

protected:
    explicit Collider(Shape shape) : shape_(shape) {}
    // Size settings changed: the simulation shape is rebuilt before the next step or query.
    void ShapeChanged();

private:
    friend struct PhysicsWorld::Impl;
    void OnEnable() override;
    void OnDisable() override;
    // Half extents of the shape's own box in world units, for a transform scale of absScale.
    virtual Vec3 HalfExtents(Vec3 absScale) const = 0;

    Shape shape_;
    Vec3 center_{0.f};
    bool isTrigger_ = false;
    physics_detail::ColliderEntry* entry_ = nullptr;  // set while in the world; never copied
};

class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}
    explicit BoxCollider(Vec3 size, Vec3 center = vec3::zero, bool trigger = false);
    BoxCollider(const BoxCollider&) = default;

    // Full edge lengths in local space (scaled by the transform).
    Vec3 size() const { return size_; }
    void SetSize(Vec3 size);

private:
    Vec3 HalfExtents(Vec3 absScale) const override { return size_ * 0.5f * absScale; }
    Vec3 size_{1.f};
};

class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(Shape::Sphere) {}
    explicit SphereCollider(float radius, Vec3 center = vec3::zero, bool trigger = false);
    SphereCollider(const SphereCollider&) = default;

    // Scaled by the largest axis of the transform's scale.
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float worldRadius(Vec3 absScale) const {
        return radius_ * std::max({absScale.x, absScale.y, absScale.z});
    }

private:
    Vec3 HalfExtents(Vec3 absScale) const override { return Vec3{worldRadius(absScale)}; }
    float radius_ = 0.5f;
};

class CapsuleCollider final : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    CapsuleCollider() : Collider(Shape::Capsule) {}
    explicit CapsuleCollider(float radius, float height, Axis axis = Axis::Y, Vec3 center = vec3::zero,
                             bool trigger = false);
    CapsuleCollider(const CapsuleCollider&) = default;

    float radius() const { return radius_; }
    void SetRadius(float radius);
    // End to end, caps included; never less than the diameter.
    float height() const { return height_; }
    void SetHeight(float height);
    Axis axis() const { return axis_; }
    void SetAxis(Axis axis);
    // Radius and end-to-end height in world units for a transform scale of absScale.
    float worldRadius(Vec3 absScale) const;
    float worldHeight(Vec3 absScale) const;

private:
    Vec3 HalfExtents(Vec3 absScale) const override;
    float radius_ = 0.5f;
    float height_ = 2.f;
    Axis axis_ = Axis::Y;
};

}  // namespace engine
