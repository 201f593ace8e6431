#pragma once
// The world: every scene object, the frame loop, time, routines and scenes. One world is current at
// a time (the game's, or a test's); the shorthands at the end of this file act on it.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/subsystem.h"
#include "engine/core/time.h"

namespace engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    // One frame, in the engine's order: physics steps, pre-frame subsystem work (UI pointer events),
    // per-frame hooks, routines, tweens, rendering, end-of-frame destruction and flushes.
    void Frame(float unscaledDt);
    // Draws again between frames (a display faster than the game), nothing else: no time passes.
    void Redraw();
    // Runs n frames of exactly 1/60 s, the game's frame (headless or not: a display only decides how
    // many of them are due).
    void RunFrames(int n);
    static constexpr float kHeadlessFrameTime = 1.f / 60.f;

    // Why the world stands still: the application in the background, or a menu the player opened.
    // Paused for either, the pause hooks run once; a frame while paused for a menu only draws and runs
    // the UI and OnPausedFrame hooks (game time stands still).
    enum class PauseReason { Background = 1, Menu = 2 };
    void SetPaused(bool paused) { SetPaused(PauseReason::Background, paused); }
    void SetPaused(PauseReason why, bool paused);
    bool paused() const { return paused_; }
    bool paused(PauseReason why) const { return (pauseReasons_ & int(why)) != 0; }
    // Asks whoever runs the frames to end the run after this one, as closing the window does.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Runs the quit hooks and the final flushes; idempotent.
    void Quit();

    TimeState& time() { return time_; }
    // The frame a call belongs to: the one in progress, or the last one when called between frames.
    int64_t CurrentFrameIndex() const { return inFrame_ ? time_.frameCount : time_.frameCount - 1; }
    void SetRendering(bool on) { rendering_ = on; }

    // Subsystems in call order. The world owns them and deletes them after its objects, so that
    // components can unregister from them in their last hooks.
    template <class T, class... Args>
    T& AddSubsystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        subsystems_.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T* GetSubsystem() const {
        for (auto& s : subsystems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    // The subsystem of type T, created on first use.
    template <class T>
    T& EnsureSubsystem() {
        if (T* t = GetSubsystem<T>()) return *t;
        return AddSubsystem<T>();
    }

    // Objects.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    void Destroy(GameObject* obj);
    void Destroy(GameObject* obj, float delaySeconds);
    void Destroy(Component* c);
    GameObject* Find(const std::string& name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    size_t ObjectCount() const { return objects_.size(); }

    // Build scopes defer OnCreate / OnEnable until the outermost scope closes, so that a recipe can
    // wire references between the objects it builds before any of them runs.
    void BeginBuild();
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    // Routines.
    RoutineId StartRoutine(Component* host, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Component* host);
    size_t RoutineCount() const { return routines_.size(); }

    // Scenes (see SceneManager for the public face).
    int mainSceneId() const { return 1; }
    int creationSceneId() const { return creationScene_; }

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;
    friend class SceneManager;
    friend GameObject* Clone(const GameObject&, Transform*);

    struct RoutineRunner {
        RoutineId id = 0;
        Handle<Component> host;
        const Component* hostPtr = nullptr;
        Routine::Handle root;
        Routine::Handle current;
        bool running = false;
        bool stopRequested = false;
    };
    struct DelayedDestroy {
        Handle<GameObject> target;
        double at = 0.0;
    };
    struct SceneSlot {
        Scene scene;
        std::vector<GameObject*> roots;
    };

    void AddRoot(GameObject* obj, int sceneId);
    void RemoveRoot(GameObject* obj);
    int RootSiblingIndex(const GameObject* obj) const;
    void SetRootSiblingIndex(GameObject* obj, int index);
    std::vector<GameObject*>* RootsOf(int sceneId);

    void Register(Component* c);
    // Delivers whatever hook the component's state now calls for (create, enable, disable).
    void Refresh(Component* c);
    void RefreshTree(GameObject* obj);
    void MarkDestroyed(GameObject* obj);
    void StepPhysics();
    void RunFrameHooks();
    void ResumeRoutines();
    bool RoutineReady(const RoutineRunner& r) const;
    void Resume(RoutineRunner& r);
    void AdvanceSceneLoads();
    void FlushDestroyed();
    void DestroyNow(GameObject* obj);
    void PausedFrame(float unscaledDt);

    TimeState time_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    std::vector<Component*> pendingRefresh_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::deque<std::unique_ptr<RoutineRunner>> routines_;
    RoutineId nextRoutineId_ = 1;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::map<int, SceneSlot> scenes_;
    std::vector<std::shared_ptr<SceneLoad>> sceneLoads_;
    std::map<int, SceneManager::LoadedListener> loadedListeners_;
    int nextListenerId_ = 1;
    int nextSceneId_ = 2;
    int creationScene_ = 1;
    int buildDepth_ = 0;
    bool paused_ = false;
    int pauseReasons_ = 0;
    bool quitRequested_ = false;
    bool quit_ = false;
    bool rendering_ = false;
    bool inFrameHooks_ = false;
    bool inFrame_ = false;
    World* previous_ = nullptr;
};

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (Component* c : components_) {
        if (c->destroyed_ || (!includeInactive && !c->gameObject().activeInHierarchy())) continue;
        if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : components_) {
        if (c->destroyed_ || (!includeInactive && !c->gameObject().activeInHierarchy())) continue;
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    return out;
}

// Shorthands on the current world.
inline GameObject* CreateObject(std::string name, Transform* parent = nullptr) {
    return World::Current().CreateObject(std::move(name), parent);
}
inline void Destroy(GameObject* obj) {
    World::Current().Destroy(obj);
}
inline void Destroy(GameObject* obj, float delaySeconds) {
    World::Current().Destroy(obj, delaySeconds);
}
inline void Destroy(Component* c) {
    World::Current().Destroy(c);
}

// RAII build scope.
class BuildScope {
public:
    BuildScope() { World::Current().BeginBuild(); }
    ~BuildScope() { World::Current().EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
