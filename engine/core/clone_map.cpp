/*
 * Keeps the active maps as a stack through g_active and previous_, so a nested map gives way to
 * the outer one when destroyed, and ids can be translated before the copies exist.
 */
#include "engine/core/clone_map.h"

namespace engine {

namespace {
CloneMap* g_active = nullptr;
}

CloneMap::CloneMap() : previous_(g_active) {
    g_active = this;
}
CloneMap::~CloneMap() {
    g_active = previous_;
}
CloneMap* CloneMap::Active() {
    return g_active;
}

void CloneMap::Reserve(const Object* source) {
    map_[source->Id()] = ObjectRegistry::Reserve();
}

ObjectId CloneMap::TakeReservedFor(Object*) {
    if (!pending_) return {};
    auto it = map_.find(pending_->Id());
    // Good for one object: the next one gets a reserved slot only after another SetPending.
    pending_ = nullptr;
    return it == map_.end() ? ObjectId{} : it->second;
}

ObjectId CloneMap::Map(ObjectId source) const {
    auto it = map_.find(source);
    return it == map_.end() ? source : it->second;
}

}  // namespace engine
