#pragma once
// A reference to an object or component that reads as absent once the target is destroyed.
// Copies made while a hierarchy is being cloned point into the copy.
#include <type_traits>

#include "engine/core/clone_map.h"
#include "engine/core/object.h"

namespace engine {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* target) : id_(target ? target->Id() : ObjectId{}) {}
    Handle(const Handle& other) : id_(MapForClone(other.id_)) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& other) : id_(MapForClone(other.Id())) {}
    Handle& operator=(const Handle& other) {
        id_ = MapForClone(other.id_);
        return *this;
    }

    T* Get() const { return static_cast<T*>(ObjectRegistry::Get(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return id_ == o.id_; }
    bool operator==(const T* p) const { return Get() == p; }
    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }

private:
    static ObjectId MapForClone(ObjectId id) {
        CloneMap* map = CloneMap::Active();
        return map ? map->Map(id) : id;
    }
    ObjectId id_;
};

}  // namespace engine
