/*
 * Owns a scene object's transform and components and finds components by type. AddComponent builds
 * one, notes how to copy that exact type, and gives it to Attach, which takes ownership and
 * registers it with the World. The lookups match by dynamic_cast, so asking for a base type also
 * finds derived ones, and they skip components marked destroyed. Searches down the tree visit a
 * parent before its children and leave out inactive objects unless told otherwise; the search up
 * the tree ignores the active flag.
 */
#pragma once
// A scene object: name, active flag, layer, tag, a transform and components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class GameObject;
class Transform;
GameObject* Clone(const GameObject& original, Transform* parent);

class GameObject final : public Object {
public:
    explicit GameObject(std::string name, const GameObject* cloneSource = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform& transform() const { return *transform_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }

    // The scene the object's root belongs to.
    int sceneId() const;

    // Adds a component; its OnCreate / OnEnable run at once, or when the object becomes active, or when
    // the open build scope closes.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    // Not filtered: unlike the lookups, this can show components already marked destroyed.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    friend GameObject* Clone(const GameObject&, Transform*);
    void Attach(Component* c, Component::Cloner cloner);
    void OnHierarchyChanged();

    std::string name_;
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    std::string tag_ = "Untagged";
    int sceneId_ = 0;  // meaningful on roots
    // This object's own flag; activeInHierarchy() also needs that of every ancestor.
    bool active_ = true;
    bool destroyed_ = false;
};

// One instance exists per component type, and its address is kept as the cloner, so a copy of the
// right type can be made from a plain Component reference. A type that cannot be copied yields
// null, which the caller has to expect.
template <class T>
Component* CloneComponentAs(const Component& c) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return new T(static_cast<const T&>(c));
    } else {
        return nullptr;
    }
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    // T's constructor runs before the owner is set, so it must not call gameObject() or
    // transform(); such work belongs in OnCreate.
    T* c = new T(std::forward<Args>(args)...);
    Attach(c, &CloneComponentAs<T>);
    return c;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    // Depth first: a match deep under the first child wins over one directly on the second.
    for (Transform* child : transform_->children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* g = stack.back();
        stack.pop_back();
        // The children of an inactive object are not pushed, so its whole subtree is left out.
        if (!includeInactive && !g->activeInHierarchy()) continue;
        for (auto& c : g->components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        auto& kids = g->transform_->children();
        // Pushed last to first so that the first child is popped first: a root with children A and
        // B, where A has child C, is visited as root, A, C, B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // Starts at this object, so its own component wins over an ancestor's.
    for (Transform* t = transform_.get(); t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    // Needs an owner, so it cannot be called before the component is attached.
    return owner_->GetComponent<T>();
}

}  // namespace engine
