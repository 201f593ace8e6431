#pragma once
// Scenes: the main scene stays loaded; others are built additively by name from registered builders.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

struct Scene {
    int id = 0;
    std::string name;
    bool loaded = false;
};

// Polled once per frame by whoever asked for the load.
struct SceneLoad {
    std::string name;
    float progress = 0.f;
    bool isDone = false;
    bool failed = false;
    int sceneId = 0;
    int stage = 0;
};

class SceneManager {
public:
    using Builder = std::function<void()>;
    using LoadedListener = std::function<void(const Scene&)>;

    // Content code registers how a scene is built; the builder creates root objects, which land in
    // the scene being loaded.
    static void RegisterBuilder(const std::string& name, Builder builder);
    static bool HasBuilder(const std::string& name);
    static std::shared_ptr<SceneLoad> LoadAdditive(const std::string& name);
    // Destroys every object of the scene (at the end of the frame).
    static void Unload(const std::string& name);
    static const Scene* Find(const std::string& name);
    static const Scene& Main();
    static std::vector<GameObject*> RootObjects(int sceneId);
    static int SubscribeLoaded(LoadedListener listener);
    static void UnsubscribeLoaded(int id);
};

}  // namespace engine
