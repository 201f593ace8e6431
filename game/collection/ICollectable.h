#pragma once
// The junk side of collection: what a collector may ask of a piece it pulls, carries and delivers.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"

namespace engine {
class Transform;
}

namespace game {

class ICollector;
class PressCollector;

class ICollectable {
public:
    using Callback = std::function<void(ICollectable&)>;

    virtual ~ICollectable() = default;

    virtual void Collect(ICollector& collector, Callback callback) = 0;
    virtual void Drop() = 0;
    virtual void Drop(PressCollector& pressCollector) = 0;
    virtual engine::Transform& GetTransform() = 0;
    virtual float GetItemWeight() const = 0;
    virtual const std::vector<engine::Vec2>& ScrapColorCoords() const = 0;
    virtual int ID() const = 0;
    virtual bool Collected() const = 0;
    virtual bool PreperedToCollect() const = 0;
    virtual void QueuedToCollect() = 0;
    // A pulled piece the collector refuses on arrival goes back where it lay, collectable again.
    virtual void RefusedOnArrival() {}

    // The component that implements the item, so that it can be held by handle.
    virtual engine::Component& AsComponent() = 0;
};

// A collectable held across frames: reads as absent once the piece is destroyed.
class CollectableRef {
public:
    CollectableRef() = default;
    CollectableRef(ICollectable* item) : handle_(item ? &item->AsComponent() : nullptr) {}

    ICollectable* Get() const { return dynamic_cast<ICollectable*>(handle_.Get()); }
    ICollectable* operator->() const { return Get(); }
    explicit operator bool() const { return handle_.Get() != nullptr; }
    bool operator==(const CollectableRef& o) const { return handle_ == o.handle_; }

private:
    engine::Handle<engine::Component> handle_;
};

}  // namespace game
