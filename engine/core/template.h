#pragma once
// Object templates: a registered recipe that builds a fresh hierarchy, or a live object to clone.
#include <functional>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/rotation.h"

namespace engine {

class GameObject;
class Transform;

class Template {
public:
    using Recipe = std::function<GameObject*()>;

    Template() = default;
    static Template Named(std::string name) {
        Template t;
        t.name_ = std::move(name);
        return t;
    }
    static Template Of(const GameObject* live);
    static void Register(const std::string& name, Recipe recipe);
    static bool IsRegistered(const std::string& name);

    bool valid() const;
    const std::string& name() const { return name_; }

    // Builds a copy; its root is named after the template with "(Clone)" appended.
    GameObject* Instantiate(Transform* parent = nullptr) const;
    GameObject* Instantiate(Vec3 position, Quat rotation, Transform* parent = nullptr) const;

private:
    std::string name_;
    Handle<GameObject> live_;
};

// Copies a live hierarchy; references inside it point into the copy.
GameObject* Clone(const GameObject& original, Transform* parent = nullptr);

}  // namespace engine
