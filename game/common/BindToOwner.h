#pragma once
// Tweens, timers and events keep their callbacks after the object that handed them over may be
// gone. A callback made here holds its owner by handle and does nothing once the owner is destroyed.
#include <functional>
#include <utility>

#include "engine/core/handle.h"

namespace game {

// Calls owner->method(bound..., args...) while the owner lives; whatever the method returns is dropped.
// `method` may also be a callable taking the owner's pointer first, for bodies longer than one call.
template <class T, class Method, class... Bound>
auto BindToOwner(T* owner, Method method, Bound... bound) {
    return [self = engine::Handle<T>(owner), method, bound...](auto&&... args) {
        if (T* target = self.Get())
            std::invoke(method, target, bound..., std::forward<decltype(args)>(args)...);
    };
}

// For a singleton listening to an event of a subsystem below it: as BindToOwner, and only while the
// owner is still `T::Instance`, so a later instance takes the calls over as calls through Instance did.
template <class T, class Method, class... Bound>
auto BindToInstance(T* owner, Method method, Bound... bound) {
    return [self = engine::Handle<T>(owner), method, bound...](auto&&... args) {
        T* target = self.Get();
        if (target && T::Instance.Get() == target)
            std::invoke(method, target, bound..., std::forward<decltype(args)>(args)...);
    };
}

}  // namespace game
