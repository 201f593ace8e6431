/*
 * Stores local placement and derives world placement on demand. Setters write local values and
 * call Invalidate, which marks the whole subtree dirty, gives it a new version and reports watched
 * transforms; the next read rebuilds the cached matrix and rotation, going up through dirty
 * parents first. World setters convert into the parent's space and then use the local ones. A
 * transform without a parent is kept in the world's root list instead of a child list, so
 * hierarchy changes must update one or the other.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// One counter serves all transforms, so two separate changes get different numbers. New transforms
// start at version 1, and the first change anywhere yields 2.
uint64_t g_version = 1;
}

Transform::~Transform() = default;

std::vector<uint32_t>& Transform::ChangedWatchIds() {
    static std::vector<uint32_t> ids;
    return ids;
}

void Transform::Invalidate() {
    uint64_t v = ++g_version;
    // Iterative walk: deep hierarchies must not blow the stack. The stack is kept between calls so
    // that moving things every frame allocates nothing; nothing below calls back in here.
    static std::vector<Transform*> stack;
    stack.clear();
    stack.push_back(this);
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        // Transforms that are already dirty are not skipped: their version and watch id must still
        // report this new change. An id can therefore appear several times in the list.
        t->dirty_ = true;
        t->version_ = v;
        if (t->watchId_) ChangedWatchIds().push_back(t->watchId_);
        for (Transform* c : t->children_) stack.push_back(c);
    }
}

const Mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        // Applied to a point from right to left: scale, then rotation, then translation.
        Mat4 local = glm::translate(Mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1.f), localScale_);
        if (parent_) {
            world_ = parent_->localToWorldMatrix() * local;
            // Rotation is cached apart from the matrix, whose axes also carry scale.
            worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
        } else {
            world_ = local;
            worldRotation_ = localRotation_;
        }
        dirty_ = false;
    }
    return world_;
}

Mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vec3 Transform::position() const {
    return Vec3(localToWorldMatrix()[3]);
}

Quat Transform::rotation() const {
    // Called for its side effect of refreshing worldRotation_.
    localToWorldMatrix();
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    // Multiplies scales axis by axis and ignores rotation, so (1, 2, 1) under a parent of (2, 2,
    // 2) gives (2, 4, 2). Under rotated, unevenly scaled parents it is only an approximation.
    for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::SetPosition(Vec3 p) {
    // With an unrotated, unscaled parent at (10, 0, 0), world position (12, 0, 0) becomes local
    // (2, 0, 0).
    SetLocalPosition(parent_ ? Vec3(parent_->worldToLocalMatrix() * Vec4(p, 1.f)) : p);
}

void Transform::SetRotation(Quat q) {
    SetLocalRotation(parent_ ? glm::normalize(Inverse(parent_->rotation()) * q) : q);
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Invalidate();
}

void Transform::SetLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    Invalidate();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    Invalidate();
}

void Transform::SetLocalPositionAndRotation(Vec3 p, Quat q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    Invalidate();
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::TransformPoint(Vec3 p) const {
    return Vec3(localToWorldMatrix() * Vec4(p, 1.f));
}
Vec3 Transform::InverseTransformPoint(Vec3 p) const {
    return Vec3(worldToLocalMatrix() * Vec4(p, 1.f));
}

void Transform::LookAt(Vec3 worldPoint, Vec3 up) {
    Vec3 d = worldPoint - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation stays as it
    // was.
    if (SqrMagnitude(d) > 1e-12f) SetRotation(LookRotation(d, up));
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // The walk begins at this transform, so it counts as its own child; SetParent relies on that
    // to refuse itself as parent.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::DetachFromParent() {
    // Leaves the transform in neither a child list nor the root list, so a caller that keeps it
    // must link it again.
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
        parent_ = nullptr;
    } else {
        World::Current().RemoveRoot(owner_);
    }
}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return true;
    if (newParent && newParent->IsChildOf(this)) return false;
    // World values and scene are read while the old parent link still stands; after detaching they
    // would describe a different placement.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    int scene = owner_->sceneId();
    DetachFromParent();
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(this);
    } else {
        World::Current().AddRoot(owner_, scene);
    }
    if (worldPositionStays) {
        if (newParent) {
            localPosition_ = Vec3(newParent->worldToLocalMatrix() * Vec4(wp, 1.f));
            localRotation_ = glm::normalize(Inverse(newParent->rotation()) * wr);
            Vec3 ps = newParent->lossyScale();
            // Divides out the new parent's scale: world 6 under 2 becomes local 3. An axis where
            // the parent has zero scale gets 0 instead of a division by zero.
            localScale_ = {ps.x != 0.f ? ws.x / ps.x : 0.f, ps.y != 0.f ? ws.y / ps.y : 0.f,
                           ps.z != 0.f ? ws.z / ps.z : 0.f};
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    // Reading the world values above left the cache marked clean, so without this the old matrix
    // would be returned under the new parent.
    Invalidate();
    owner_->OnHierarchyChanged();
    return true;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return World::Current().RootSiblingIndex(owner_);
    auto& sib = parent_->children_;
    return int(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        World::Current().SetRootSiblingIndex(owner_, index);
        return;
    }
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The index counts positions after removal: in A, B, C, moving A to 1 gives B, A, C, and
    // moving it to 5 clamps to 2 and gives B, C, A.
    index = std::clamp(index, 0, int(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    // For "a/b" the first pass looks for "a" and the second, from index 2, for "b". The first
    // child with a matching name is taken at each level, without going back to try a namesake. An
    // empty path looks for a child with an empty name.
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

}  // namespace engine
