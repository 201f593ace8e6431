/*
 * Owns the objects and drives them through the frame. Frame advances the clocks, then runs
 * physics, component hooks, scene loads, routines, animation and drawing, and last deletes what
 * was destroyed on the way. Refresh decides when a component gets its create, enable and disable
 * hooks, and build scopes postpone those decisions until a hierarchy is complete. Destruction has
 * two phases: Destroy marks things dead and kills their ids at once, while FlushDestroyed later
 * calls the last hooks and frees the memory. The Time functions read the state of the current
 * world.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

namespace {
World* g_current = nullptr;
}

// Worlds nest like a stack: the new one becomes current and remembers the one before, which the
// destructor restores. They must therefore be destroyed in reverse order of creation.
World::World() : previous_(g_current) {
    g_current = this;
    // The main scene has the fixed id 1 and counts as loaded from the start.
    scenes_[1] = SceneSlot{Scene{1, "Main", true}, {}};
}

World::~World() {
    // Tear down with the usual last hooks, so components can let go of what they hold.
    for (auto& r : routines_)
        if (r->root) r->root.destroy();
    // Destroying a root frame has also destroyed the routines it was awaiting, because the awaiter
    // that holds a child lives in the parent's frame.
    routines_.clear();
    for (auto& s : scenes_)
        for (GameObject* root : s.second.roots) Destroy(root);
    // Runs the last hooks while the subsystems still exist, since components may need them to
    // release what they hold.
    FlushDestroyed();
    objects_.clear();
    subsystems_.clear();
    g_current = previous_;
}

World& World::Current() {
    // Needs a living world; code that may run without one has to ask HasCurrent first.
    return *g_current;
}
bool World::HasCurrent() {
    return g_current != nullptr;
}

// ---- frame ---------------------------------------------------------------------------------------

void World::Frame(float unscaledDt) {
    if (paused_) return PausedFrame(unscaledDt);
    inFrame_ = true;
    time_.unscaledDeltaTime = unscaledDt;
    time_.deltaTime = unscaledDt * time_.timeScale;
    // Both clocks move before the first hook, so the whole frame reads the same times.
    time_.timeD += time_.deltaTime;
    time_.unscaledTimeD += unscaledDt;

    for (auto& s : subsystems_) s->BeginFrame();
    StepPhysics();
    for (auto& s : subsystems_) s->PreFrame();
    RunFrameHooks();
    AdvanceSceneLoads();
    ResumeRoutines();
    for (auto& s : subsystems_) s->Animate(time_.deltaTime, time_.unscaledDeltaTime);
    if (rendering_)
        for (auto& s : subsystems_) s->Render();
    // Objects destroyed during the frame keep their memory up to this point, so raw pointers held
    // by the loops above do not dangle.
    FlushDestroyed();
    for (auto& s : subsystems_) s->EndOfFrame();
    ++time_.frameCount;
    inFrame_ = false;
}

// Keeps input, drawing and destruction going while the game stands still: no physics, routines,
// scene loads or tweens run, and neither the clocks nor the frame count advance. Delayed destroys
// therefore come no closer to their time.
void World::PausedFrame(float unscaledDt) {
    inFrame_ = true;
    time_.unscaledDeltaTime = unscaledDt;
    time_.deltaTime = 0.f;
    for (auto& s : subsystems_) s->PreFrame();
    inFrameHooks_ = true;
    // The count is fixed before the loop, so components that hooks add wait for a later pass.
    // Indexing is needed because adding one may reallocate the list.
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c->destroyed_ && c->enableDelivered_ && c->started_) c->OnPausedFrame();
    }
    inFrameHooks_ = false;
    if (rendering_)
        for (auto& s : subsystems_) s->Render();
    FlushDestroyed();
    for (auto& s : subsystems_) s->EndOfFrame();
    inFrame_ = false;
}

void World::Redraw() {
    if (rendering_)
        for (auto& s : subsystems_) s->Render();
}

void World::RunFrames(int n) {
    for (int i = 0; i < n; ++i) Frame(kHeadlessFrameTime);
}

// Turns frames of varying length into fixed steps and carries the remainder over. With frames of
// 1/60 s and steps of 0.02 s, the first frame only accumulates and the next five run one step
// each, leaving about 0.
void World::StepPhysics() {
    time_.physicsAccumulator += double(time_.deltaTime);
    const double step = double(time_.fixedDeltaTime);
    int steps = 0;
    // The small tolerance lets a step run when rounding leaves the sum just short of it. That can
    // take the accumulator slightly below zero, which the line after the loop corrects.
    while (time_.physicsAccumulator + 1e-7 >= step) {
        // With the default limit of 4, a frame of 0.1 s runs four steps and discards the fifth. A
        // frame of 0.09 s also runs four but keeps its 0.01 s, as no further step is due.
        if (steps == time_.maxPhysicsStepsPerFrame) {
            // A slow frame: drop the backlog rather than spiral.
            time_.physicsAccumulator = 0.0;
            break;
        }
        time_.physicsAccumulator -= step;
        ++steps;
        size_t n = components_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = components_[i];
            // Requiring started_ means that no component gets a physics step before its
            // OnFirstFrame, which comes later in the frame.
            if (!c->destroyed_ && c->enableDelivered_ && c->started_) c->OnPhysicsStep();
        }
        for (auto& s : subsystems_) s->PhysicsStep(time_.fixedDeltaTime);
    }
    if (time_.physicsAccumulator < 0.0) time_.physicsAccumulator = 0.0;
}

// Uses two passes so that the components due to start have all had OnFirstFrame before the first
// OnFrame runs, and can rely on each other's setup. One enabled during the second pass is not
// started yet and waits for the next frame.
void World::RunFrameHooks() {
    inFrameHooks_ = true;
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c->destroyed_ && c->enableDelivered_ && !c->started_) {
            c->started_ = true;
            c->OnFirstFrame();
        }
    }
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c->destroyed_ && c->enableDelivered_ && c->started_) c->OnFrame();
    }
    inFrameHooks_ = false;
}

void World::SetPaused(PauseReason why, bool paused) {
    if (paused)
        pauseReasons_ |= int(why);
    else
        pauseReasons_ &= ~int(why);
    // Hooks run only when the overall state flips. With two reasons set, clearing one leaves the
    // mask non-zero and nobody is told.
    if ((pauseReasons_ != 0) == paused_) return;
    paused_ = pauseReasons_ != 0;
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c->destroyed_ && c->enableDelivered_) c->OnPause(paused_);
    }
    for (auto& s : subsystems_) s->Pause(paused_);
}

void World::Quit() {
    if (quit_) return;
    // Set before the hooks, so a hook that calls Quit again returns at once.
    quit_ = true;
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c->destroyed_ && c->enableDelivered_) c->OnQuit();
    }
    for (auto& s : subsystems_) s->Quit();
}

// ---- objects -------------------------------------------------------------------------------------

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(std::move(name));
    GameObject* obj = owned.get();
    objects_.push_back(std::move(owned));
    if (parent) {
        // Linked by hand rather than through SetParent, because a new object has no old parent or
        // root entry to leave.
        obj->transform_->parent_ = parent;
        parent->children_.push_back(obj->transform_.get());
        obj->transform_->Invalidate();
    } else {
        obj->sceneId_ = creationScene_;
        AddRoot(obj, creationScene_);
    }
    return obj;
}

// Scans the objects of all scenes in creation order and returns the first active match, so the
// cost grows with the size of the world.
GameObject* World::Find(const std::string& name) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

void World::Register(Component* c) {
    components_.push_back(c);
    Refresh(c);
}

// Compares what a component should be with the hooks it has already received and delivers only the
// difference. Calling it again without a change does nothing, so duplicates in the pending queue
// do no harm.
void World::Refresh(Component* c) {
    if (c->destroyed_) return;
    if (buildDepth_ > 0) {
        pendingRefresh_.push_back(c);
        return;
    }
    bool active = c->owner_->activeInHierarchy();
    if (active && !c->created_) {
        // Flags are set before their hook runs, so a nested Refresh does not deliver the same hook
        // twice.
        c->created_ = true;
        c->OnCreate();
        // OnCreate may have destroyed the component or deactivated its object, so both are checked
        // again before enabling.
        if (c->destroyed_) return;
        active = c->owner_->activeInHierarchy();
    }
    bool want = active && c->enabled_ && c->created_;
    if (want && !c->enableDelivered_) {
        c->enableDelivered_ = true;
        c->OnEnable();
    } else if (!want && c->enableDelivered_) {
        c->enableDelivered_ = false;
        // Routines end before OnDisable, so they cannot resume on a disabled component.
        StopRoutinesOf(c);
        c->OnDisable();
    }
}

void World::RefreshTree(GameObject* obj) {
    // Collect first: hooks may change the hierarchy under us.
    std::vector<Handle<Component>> list;
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // Handles are stored instead of pointers, so a component destroyed by an earlier hook is
        // skipped.
        for (auto& c : g->components_) list.emplace_back(c.get());
        auto& kids = g->transform_->children_;
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    for (auto& h : list)
        if (Component* c = h.Get()) Refresh(c);
}

void World::BeginBuild() {
    ++buildDepth_;
}

void World::EndBuild() {
    // Only the outermost scope delivers the queued hooks; inner ones just lower the depth.
    if (--buildDepth_ > 0) return;
    // Refresh may queue nothing now (depth is 0), but hooks can build more objects: index, not iterate.
    for (size_t i = 0; i < pendingRefresh_.size(); ++i) {
        Component* c = pendingRefresh_[i];
        Refresh(c);
    }
    // If a hook builds more objects, the inner EndBuild walks and clears this same queue, and the
    // outer loop then ends because the size is 0.
    pendingRefresh_.clear();
}

// Makes a subtree dead to the rest of the game at once: ids are killed so handles stop resolving,
// and routines stop. No component hooks are called and nothing is freed, so this can run in the
// middle of a frame.
void World::MarkDestroyed(GameObject* obj) {
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (g->destroyed_) continue;
        g->destroyed_ = true;
        ObjectRegistry::Kill(g->Id());
        ObjectRegistry::Kill(g->transform_->Id());
        for (auto& c : g->components_) {
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            ObjectRegistry::Kill(c->Id());
            StopRoutinesOf(c.get());
        }
        for (Transform* t : g->transform_->children_) stack.push_back(&t->gameObject());
    }
}

void World::Destroy(GameObject* obj) {
    if (!obj || obj->destroyed_) return;
    MarkDestroyed(obj);
    // Only the top object is queued. A child destroyed before its parent stands earlier in the
    // queue and is detached by DestroyNow, so the parent's walk does not run its hooks a second
    // time.
    destroyQueue_.push_back(obj);
}

void World::Destroy(GameObject* obj, float delaySeconds) {
    if (!obj) return;
    if (delaySeconds <= 0.f) return Destroy(obj);
    // The handle covers the case where the object dies earlier by other means. The time is in game
    // seconds: a delay of 2 set at 10 falls due in the first frame that reaches 12, later in real
    // time when the game is slowed.
    delayedDestroys_.push_back({Handle<GameObject>(obj), time_.timeD + delaySeconds});
}

void World::Destroy(Component* c) {
    if (!c || c->destroyed_) return;
    c->destroyed_ = true;
    ObjectRegistry::Kill(c->Id());
    StopRoutinesOf(c);
    componentDestroyQueue_.push_back(c);
}

void World::FlushDestroyed() {
    for (size_t i = 0; i < delayedDestroys_.size();) {
        if (time_.timeD >= delayedDestroys_[i].at) {
            // This only queues the object; the loops below finish it in the same flush.
            if (GameObject* g = delayedDestroys_[i].target.Get()) Destroy(g);
            delayedDestroys_.erase(delayedDestroys_.begin() + long(i));
        } else {
            ++i;
        }
    }
    if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;

    auto lastHooks = [](Component* c) {
        if (c->enableDelivered_) {
            c->enableDelivered_ = false;
            c->OnDisable();
        }
        // OnDestroy pairs with OnCreate: a component that was never active gets neither.
        if (c->created_) c->OnDestroy();
    };
    // Hooks may destroy more: keep going until both queues are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> comps;
        // Swapping gives the hooks an empty queue to add to while this batch is walked. Single
        // components go before whole objects, so they have left their owner's list before the
        // owner is torn down.
        comps.swap(componentDestroyQueue_);
        for (Component* c : comps) {
            lastHooks(c);
            auto& list = c->owner_->components_;
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            // Keeps the component alive until the end of the iteration, after its pointer has left
            // the world's lists.
            std::unique_ptr<Component> dying;
            if (it != list.end()) {
                dying = std::move(*it);
                list.erase(it);
            }
            components_.erase(std::remove(components_.begin(), components_.end(), c), components_.end());
            pendingRefresh_.erase(std::remove(pendingRefresh_.begin(), pendingRefresh_.end(), c),
                                  pendingRefresh_.end());
        }
        std::vector<GameObject*> roots;
        roots.swap(destroyQueue_);
        for (GameObject* root : roots) DestroyNow(root);
    }
    // One compaction for everything that died this frame: unloading thousands of roots stays linear.
    auto isDying = [](Component* c) { return c->owner_->destroyed_; };
    // Component pointers must go before the objects, because the test reads the owner through the
    // component and deleting an object frees its components.
    std::erase_if(components_, isDying);
    std::erase_if(pendingRefresh_, isDying);
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& g) { return g->destroyed_; });
}

void World::DestroyNow(GameObject* root) {
    std::vector<GameObject*> pre;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        pre.push_back(g);
        for (Transform* t : g->transform_->children_) stack.push_back(&t->gameObject());
    }
    // The tree was collected beforehand, so hooks may rearrange it without upsetting this walk.
    // Parents get their hooks before their children, and siblings in reverse order.
    for (GameObject* g : pre)
        for (auto& c : g->components_) {
            Component* cp = c.get();
            if (cp->enableDelivered_) {
                cp->enableDelivered_ = false;
                cp->OnDisable();
            }
            if (cp->created_) cp->OnDestroy();
        }
    // The objects themselves are deleted by the compaction at the end of FlushDestroyed.
    root->transform_->DetachFromParent();
    for (GameObject* g : pre) g->transform_->children_.clear();
}

// ---- time ----------------------------------------------------------------------------------------

float Time::DeltaTime() {
    return World::Current().time().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return World::Current().time().unscaledDeltaTime;
}
float Time::DisplayDeltaTime() {
    const TimeState& t = World::Current().time();
    // Falls back to the length of the game frame when no display time has been set.
    return t.displayDeltaTime > 0.f ? t.displayDeltaTime : t.unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return World::Current().time().fixedDeltaTime;
}
float Time::TimeScale() {
    return World::Current().time().timeScale;
}
void Time::SetTimeScale(float scale) {
    // The delta of the frame in progress is already computed, so the new scale first shows in the
    // next one.
    World::Current().time().timeScale = scale;
}
float Time::Now() {
    // The clock adds up in double and narrows only when read. After ten hours (36000 s)
    // neighbouring float values are about 0.004 s apart, so small differences are better taken
    // from deltaTime.
    return float(World::Current().time().timeD);
}
float Time::UnscaledNow() {
    return float(World::Current().time().unscaledTimeD);
}
int64_t Time::FrameCount() {
    return World::Current().time().frameCount;
}
int Time::TargetFrameRate() {
    return World::Current().time().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    World::Current().time().targetFrameRate = fps;
}

}  // namespace engine
