/*
 * Makes new object hierarchies from a live original or a registered recipe. Instantiate prefers
 * the live object while its handle still resolves and otherwise looks the name up in the recipe
 * table; both ways the root gets its suffix first and its parent last. Clone flattens the source
 * tree, reserves each part in a CloneMap, then copies objects and components and links them
 * straight into the world's lists.
 */
#include "engine/core/template.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {
std::map<std::string, Template::Recipe>& Recipes() {
    static std::map<std::string, Template::Recipe> recipes;
    return recipes;
}

// Lists parents before their children and siblings in order: children are pushed in reverse
// because the stack pops the last one first.
void CollectSubtree(const GameObject& root, std::vector<const GameObject*>& out) {
    std::vector<const GameObject*> stack{&root};
    while (!stack.empty()) {
        const GameObject* g = stack.back();
        stack.pop_back();
        out.push_back(g);
        auto& kids = g->transform().children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
}
}  // namespace

Template Template::Of(const GameObject* live) {
    Template t;
    t.live_ = Handle<GameObject>(live);
    return t;
}

void Template::Register(const std::string& name, Recipe recipe) {
    Recipes()[name] = std::move(recipe);
}
bool Template::IsRegistered(const std::string& name) {
    return Recipes().count(name) > 0;
}

bool Template::valid() const {
    // A template made by Of carries no name, so it stops being valid once its object is gone.
    return live_ ? true : (!name_.empty() && IsRegistered(name_));
}

GameObject* Template::Instantiate(Transform* parent) const {
    if (GameObject* live = live_.Get()) return Clone(*live, parent);
    auto it = Recipes().find(name_);
    if (it == Recipes().end()) {
        Log::Error("template \"" + name_ + "\" is not registered");
        return nullptr;
    }
    BuildScope scope;
    GameObject* obj = it->second();
    if (!obj) return nullptr;
    obj->SetName(obj->name() + "(Clone)");
    if (parent) obj->transform().SetParent(parent, false);
    return obj;
}

GameObject* Template::Instantiate(Vec3 position, Quat rotation, Transform* parent) const {
    // Opened before the inner call opens its own scope, so this one still covers the placement
    // below.
    BuildScope scope;
    GameObject* obj = Instantiate(parent);
    if (obj) obj->transform().SetPositionAndRotation(position, rotation);
    return obj;
}

GameObject* Clone(const GameObject& original, Transform* parent) {
    World& w = World::Current();
    BuildScope scope;
    std::vector<const GameObject*> sources;
    CollectSubtree(original, sources);

    CloneMap map;
    // The whole tree is reserved before the first copy is made, because a component may refer to
    // an object that comes later in the walk.
    for (const GameObject* g : sources) {
        map.Reserve(g);
        map.Reserve(&g->transform());
        for (auto& c : g->components()) map.Reserve(c.get());
    }
    std::map<const GameObject*, GameObject*> copies;
    GameObject* rootCopy = nullptr;
    for (const GameObject* src : sources) {
        Transform* copyParent = nullptr;
        // The source list puts parents first, so the parent's copy is already in the map;
        // otherwise the lookup would insert a null and dereference it.
        if (src != &original) copyParent = &copies[&src->transform().parent()->gameObject()]->transform();
        map.SetPending(src);
        auto owned = std::make_unique<GameObject>(src->name(), src);
        GameObject* copy = owned.get();
        w.objects_.push_back(std::move(owned));
        copies[src] = copy;
        copy->active_ = src->active_;
        copy->layer_ = src->layer_;
        copy->tag_ = src->tag_;
        Transform& t = copy->transform();
        const Transform& st = src->transform();
        // Fields are written directly, so one Invalidate after linking does the work that each
        // setter would repeat.
        t.localPosition_ = st.localPosition_;
        t.localRotation_ = st.localRotation_;
        t.localScale_ = st.localScale_;
        if (copyParent) {
            t.parent_ = copyParent;
            copyParent->children_.push_back(&t);
        } else {
            rootCopy = copy;
            w.AddRoot(copy, w.creationScene_);
        }
        t.Invalidate();
        for (auto& c : src->components()) {
            // A component that cannot be cloned is logged and left out; the rest of the hierarchy
            // is still copied.
            if (!c->cloner_) {
                Log::Error("component on \"" + src->name() + "\" cannot be cloned");
                continue;
            }
            map.SetPending(c.get());
            Component* cc = c->cloner_(*c);
            if (!cc) {
                Log::Error("component on \"" + src->name() + "\" cannot be cloned");
                continue;
            }
            copy->Attach(cc, c->cloner_);
        }
    }
    rootCopy->SetName(original.name() + "(Clone)");
    // Passing false keeps the original's local placement, now read relative to the new parent.
    if (parent) rootCopy->transform().SetParent(parent, false);
    return rootCopy;
}

}  // namespace engine
