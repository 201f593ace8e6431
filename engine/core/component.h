#pragma once
// Base of all behaviour on a scene object. The engine calls the hooks below, in this order over an
// object's life: OnCreate, OnEnable, OnFirstFrame, then OnPhysicsStep / OnFrame / trigger hooks every
// step and frame, OnDisable, OnDestroy. OnPause and OnQuit come from the application.
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
GameObject* Clone(const GameObject& original, Transform* parent);

class Component : public Object {
public:
    Component() = default;
    // Copies keep the settings, not the engine's bookkeeping: a copy is a new, unborn component.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Starts a routine hosted by this component; its first step runs inside this call. The routine
    // stops when this component is disabled, its object deactivated, or either destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Hooks.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerLeave(Collider& /*other*/) {}
    virtual void OnDestroy() {}
    virtual void OnPause(bool /*paused*/) {}
    // Once a frame while the world is paused for a menu, instead of every other hook: the menu's own
    // work (a background pause runs no frames at all).
    virtual void OnPausedFrame() {}
    virtual void OnQuit() {}

private:
    friend class GameObject;
    friend class World;
    friend GameObject* Clone(const GameObject&, Transform*);
    using Cloner = Component* (*)(const Component&);

    GameObject* owner_ = nullptr;
    Cloner cloner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool enableDelivered_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
