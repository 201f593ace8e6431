#pragma once
// Placement of a scene object: local position, rotation and scale under an optional parent.
// World values are derived lazily; every change bumps a version so mirrors (physics bodies) can tell
// that a placement was set from outside.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/rotation.h"

namespace engine {

class GameObject;
class Transform;
GameObject* Clone(const GameObject& original, Transform* parent);

class GameObject;

class Transform final : public Object {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    ~Transform() override;

    GameObject& gameObject() const { return *owner_; }

    Vec3 position() const;
    void SetPosition(Vec3 p);
    Quat rotation() const;
    void SetRotation(Quat q);
    Vec3 eulerAngles() const { return ToEuler(rotation()); }
    void SetEulerAngles(Vec3 e) { SetRotation(Euler(e)); }
    Vec3 lossyScale() const;

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q);
    Vec3 localEulerAngles() const { return ToEuler(localRotation_); }
    void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Euler(e)); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);
    void SetLocalPositionAndRotation(Vec3 p, Quat q);
    void SetPositionAndRotation(Vec3 p, Quat q);

    Vec3 forward() const { return rotation() * vec3::forward; }
    Vec3 right() const { return rotation() * vec3::right; }
    Vec3 up() const { return rotation() * vec3::up; }
    void SetForward(Vec3 f) { SetRotation(LookRotation(f)); }

    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(Vec3 p) const;
    Vec3 InverseTransformPoint(Vec3 p) const;
    Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(Vec3 d) const { return Inverse(rotation()) * d; }

    void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
    // Turns by Euler degrees about the object's own axes.
    void Rotate(Vec3 eulerDegrees) { SetLocalRotation(localRotation_ * Euler(eulerDegrees)); }
    void LookAt(Vec3 worldPoint, Vec3 up = vec3::up);

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Refuses (returns false) to make an object its own ancestor.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int i) const { return children_[size_t(i)]; }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform* ancestor) const;
    // Direct child by name, or a path "a/b/c" below this transform.
    Transform* Find(const std::string& path) const;

    // Changes whenever this transform's world placement may have changed.
    uint64_t version() const { return version_; }

    // A mirror of many transforms (the physics world) tags the ones it follows with an id instead of
    // polling them all: every change of a tagged transform's world placement appends its id to
    // ChangedWatchIds(), which the mirror drains. 0 means untagged; copies start untagged.
    void SetWatchId(uint32_t id) { watchId_ = id; }
    uint32_t watchId() const { return watchId_; }
    static std::vector<uint32_t>& ChangedWatchIds();

private:
    friend class GameObject;
    friend class World;
    friend GameObject* Clone(const GameObject&, Transform*);
    void Invalidate();
    void DetachFromParent();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.f};
    Quat localRotation_{1.f, 0.f, 0.f, 0.f};
    Vec3 localScale_{1.f};
    mutable Mat4 world_{1.f};
    mutable Quat worldRotation_{1.f, 0.f, 0.f, 0.f};
    mutable bool dirty_ = true;
    uint64_t version_ = 1;
    uint32_t watchId_ = 0;
};

}  // namespace engine
