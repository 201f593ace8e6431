/*
 * Ties a scene object to its transform, its components and the current World: a change of active
 * flag or parent makes the World refresh the subtree, and a new component is registered there.
 */
#include "engine/core/game_object.h"

#include "engine/core/clone_map.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(std::string name, const GameObject* cloneSource) : name_(std::move(name)) {
    // While cloning, the transform takes the slot reserved for the source's transform.
    if (cloneSource)
        if (CloneMap* map = CloneMap::Active()) map->SetPending(&cloneSource->transform());
    transform_ = std::make_unique<Transform>(this);
}

GameObject::~GameObject() {
    // Components go before the transform, so their destructors can still reach it.
    components_.clear();
    transform_.reset();
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_.get(); t; t = t->parent())
        if (!t->gameObject().active_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == active_ || destroyed_) return;
    active_ = active;
    World::Current().RefreshTree(this);
}

int GameObject::sceneId() const {
    // Only the root's sceneId_ counts, so climb to it first.
    const Transform* t = transform_.get();
    while (t->parent()) t = t->parent();
    return t->gameObject().sceneId_;
}

void GameObject::Attach(Component* c, Component::Cloner cloner) {
    // Owner and cloner are set before Register, because OnCreate may run at once and use
    // gameObject() or transform().
    c->owner_ = this;
    c->cloner_ = cloner;
    components_.emplace_back(c);
    World::Current().Register(c);
}

void GameObject::OnHierarchyChanged() {
    // A new parent can change whether this subtree is active.
    World::Current().RefreshTree(this);
}

}  // namespace engine
