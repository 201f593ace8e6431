// Root lists of scenes and the per-frame advance of additive loads.
#include <algorithm>

#include "engine/core/world.h"

namespace engine {

// Defined beside the public scene registry.
std::map<std::string, SceneManager::Builder>& SceneBuilders();

// ---- roots and scenes ----------------------------------------------------------------------------

std::vector<GameObject*>* World::RootsOf(int sceneId) {
    auto it = scenes_.find(sceneId);
    return it == scenes_.end() ? nullptr : &it->second.roots;
}

// The scene id is stored even if no such scene exists; the object is then in no root list.
void World::AddRoot(GameObject* obj, int sceneId) {
    obj->sceneId_ = sceneId;
    if (auto* roots = RootsOf(sceneId)) roots->push_back(obj);
}

void World::RemoveRoot(GameObject* obj) {
    if (auto* roots = RootsOf(obj->sceneId_))
        roots->erase(std::remove(roots->begin(), roots->end(), obj), roots->end());
}

// An unknown scene gives 0, while an object missing from its scene's list gives the list's size.
int World::RootSiblingIndex(const GameObject* obj) const {
    auto it = scenes_.find(obj->sceneId_);
    if (it == scenes_.end()) return 0;
    auto& roots = it->second.roots;
    return int(std::find(roots.begin(), roots.end(), obj) - roots.begin());
}

void World::SetRootSiblingIndex(GameObject* obj, int index) {
    auto* roots = RootsOf(obj->sceneId_);
    if (!roots) return;
    roots->erase(std::remove(roots->begin(), roots->end(), obj), roots->end());
    // The index counts positions with obj already taken out. Moving A to 5 in [A, B, C] leaves [B,
    // C], clamps to 2 and gives [B, C, A].
    index = std::clamp(index, 0, int(roots->size()));
    roots->insert(roots->begin() + index, obj);
}

void World::AdvanceSceneLoads() {
    // Copy: a loaded notification may start another load.
    auto loads = sceneLoads_;
    for (auto& op : loads) {
        if (op->isDone) continue;
        // A load takes two passes: the first only reports half progress, the second builds the
        // scene.
        if (++op->stage == 1) {
            op->progress = 0.5f;
            continue;
        }
        auto it = scenes_.find(op->sceneId);
        if (it == scenes_.end()) {  // unloaded before it finished
            op->failed = true;
            op->isDone = true;
            continue;
        }
        int before = creationScene_;
        creationScene_ = op->sceneId;
        BeginBuild();
        SceneManager::Builder builder = SceneBuilders()[op->name];
        builder();
        // Restored before EndBuild, so hooks that run as the build scope closes see the previous
        // creation scene again.
        creationScene_ = before;
        EndBuild();
        // Looked up afresh because the builder or those hooks may have unloaded the scene, which
        // would leave the earlier iterator dangling.
        auto again = scenes_.find(op->sceneId);
        if (again != scenes_.end()) again->second.scene.loaded = true;
        op->progress = 1.f;
        Scene scene = again != scenes_.end() ? again->second.scene : Scene{op->sceneId, op->name, true};
        // Iterating a copy lets a listener add or remove listeners; one removed meanwhile is still
        // called this time.
        auto listeners = loadedListeners_;
        for (auto& [id, fn] : listeners) fn(scene);
        // Set after the listeners, so during the notification progress is 1 but isDone is still
        // false.
        op->isDone = true;
    }
    // Works on the live list, not the copy, so loads started by the callbacks above stay queued.
    sceneLoads_.erase(
        std::remove_if(sceneLoads_.begin(), sceneLoads_.end(), [](auto& op) { return op->isDone; }),
        sceneLoads_.end());
}

}  // namespace engine
