#pragma once
// While a hierarchy is cloned, maps every object of the source to its copy so that handles copied
// along with the components point into the copy instead of back at the source.
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "engine/core/object.h"

namespace engine {

class CloneMap {
public:
    CloneMap();
    ~CloneMap();
    CloneMap(const CloneMap&) = delete;
    CloneMap& operator=(const CloneMap&) = delete;

    static CloneMap* Active();

    // Reserves the copy's slot for a source object before the copy is constructed.
    void Reserve(const Object* source);
    // The next Object constructed takes the slot reserved for `pendingSource`.
    void SetPending(const Object* source) { pending_ = source; }
    ObjectId TakeReservedFor(Object* copy);
    // The copy's id for a source id, or the id unchanged when it points outside the source.
    ObjectId Map(ObjectId source) const;

private:
    struct Key {
        // Both halves count where size_t is 32 bits (the browser build).
        size_t operator()(ObjectId id) const {
            return std::hash<uint64_t>{}((uint64_t(id.index) << 32) ^ id.generation);
        }
    };
    std::unordered_map<ObjectId, ObjectId, Key> map_;
    const Object* pending_ = nullptr;
    CloneMap* previous_ = nullptr;
};

}  // namespace engine
