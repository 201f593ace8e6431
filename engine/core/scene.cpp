/*
 * Keeps a table of scene builders by name and turns load requests into entries for the current
 * world. A load takes a scene id and an empty slot at once, then shares one SceneLoad between the
 * world and the caller, who polls it. The table belongs to no world, while scenes, pending loads
 * and listeners live in the world that is current at the call.
 */
#include "engine/core/scene.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

std::map<std::string, SceneManager::Builder>& SceneBuilders() {
    static std::map<std::string, SceneManager::Builder> builders;
    return builders;
}

void SceneManager::RegisterBuilder(const std::string& name, Builder builder) {
    SceneBuilders()[name] = std::move(builder);
}

bool SceneManager::HasBuilder(const std::string& name) {
    return SceneBuilders().count(name) > 0;
}

std::shared_ptr<SceneLoad> SceneManager::LoadAdditive(const std::string& name) {
    auto op = std::make_shared<SceneLoad>();
    op->name = name;
    // An unknown name still yields an operation, already done and failed with sceneId left at 0,
    // so the caller has no null to handle.
    if (!HasBuilder(name)) {
        Log::Error("scene \"" + name + "\" has no builder");
        op->failed = true;
        op->isDone = true;
        return op;
    }
    World& w = World::Current();
    int id = w.nextSceneId_++;
    w.scenes_[id] = World::SceneSlot{Scene{id, name, false}, {}};
    op->sceneId = id;
    w.sceneLoads_.push_back(op);
    return op;
}

void SceneManager::Unload(const std::string& name) {
    World& w = World::Current();
    for (auto it = w.scenes_.begin(); it != w.scenes_.end(); ++it) {
        // The main scene is passed over even when its name matches, and only the first other match
        // is unloaded.
        if (it->first == w.mainSceneId() || it->second.scene.name != name) continue;
        auto roots = it->second.roots;
        for (GameObject* root : roots) w.Destroy(root);
        // Erasing invalidates the iterator, so the loop has to end here.
        w.scenes_.erase(it);
        return;
    }
}

const Scene* SceneManager::Find(const std::string& name) {
    for (auto& [id, slot] : World::Current().scenes_)
        if (slot.scene.name == name) return &slot.scene;
    return nullptr;
}

const Scene& SceneManager::Main() {
    return World::Current().scenes_[1].scene;
}

std::vector<GameObject*> SceneManager::RootObjects(int sceneId) {
    auto* roots = World::Current().RootsOf(sceneId);
    std::vector<GameObject*> out;
    // A destroyed object can stay listed as a root until the end-of-frame flush, hence the Alive
    // check.
    if (roots)
        for (GameObject* g : *roots)
            if (g->Alive()) out.push_back(g);
    return out;
}

int SceneManager::SubscribeLoaded(LoadedListener listener) {
    World& w = World::Current();
    int id = w.nextListenerId_++;
    w.loadedListeners_[id] = std::move(listener);
    return id;
}

void SceneManager::UnsubscribeLoaded(int id) {
    World::Current().loadedListeners_.erase(id);
}

}  // namespace engine
