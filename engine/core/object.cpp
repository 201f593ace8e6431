/*
 * Gives each object an id of slot index and generation, and resolves ids back to pointers. A
 * constructor fills a slot reserved by the active clone map, or else takes one from the free list
 * or the end of the table. Kill retires the slot and raises its generation, so ids handed out
 * earlier stop resolving even after the slot is reused.
 */
#include "engine/core/object.h"

#include "engine/core/clone_map.h"

namespace engine {

Object::Object() {
    // A clone in progress may already have reserved this object's slot.
    if (CloneMap* map = CloneMap::Active()) {
        ObjectId reserved = map->TakeReservedFor(this);
        // Index 0 means nothing was reserved for this object.
        if (reserved.index != 0) {
            id_ = reserved;
            ObjectRegistry::Fill(id_, this);
            return;
        }
    }
    id_ = ObjectRegistry::Add(this);
}

Object::~Object() {
    // Does nothing if the id was killed earlier: the generation no longer matches, so a newer
    // object in the same slot keeps its registration.
    ObjectRegistry::Kill(id_);
}

bool Object::Alive() const {
    return ObjectRegistry::Get(id_) == this;
}

// Never destroyed: objects kept in statics (shared textures and materials) may die after every
// other static, and still unregister here.
std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
    static auto* slots = new std::vector<Slot>(1);  // slot 0 stays empty
    return *slots;
}

std::vector<uint32_t>& ObjectRegistry::FreeList() {
    static auto* list = new std::vector<uint32_t>();
    return *list;
}

ObjectId ObjectRegistry::Reserve() {
    auto& slots = Slots();
    auto& free = FreeList();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    // Taken only after push_back, which may move the whole table.
    Slot& s = slots[index];
    s.live = true;
    s.object = nullptr;
    return {index, s.generation};
}

void ObjectRegistry::Fill(ObjectId id, Object* obj) {
    Slot& s = Slots()[id.index];
    // An id that was killed since it was reserved is ignored.
    if (s.live && s.generation == id.generation) s.object = obj;
}

ObjectId ObjectRegistry::Add(Object* obj) {
    ObjectId id = Reserve();
    Slots()[id.index].object = obj;
    return id;
}

void ObjectRegistry::Kill(ObjectId id) {
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) return;
    Slot& s = slots[id.index];
    if (!s.live || s.generation != id.generation) return;
    s.live = false;
    s.object = nullptr;
    // Killing {5, 1} leaves slot 5 at generation 2, so Get({5, 1}) returns null from then on.
    ++s.generation;
    FreeList().push_back(id.index);
}

Object* ObjectRegistry::Get(ObjectId id) {
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) return nullptr;
    const Slot& s = slots[id.index];
    return (s.live && s.generation == id.generation) ? s.object : nullptr;
}

size_t ObjectRegistry::LiveCount() {
    size_t n = 0;
    // Reserved slots count as live before they are filled.
    for (const Slot& s : Slots()) n += s.live ? 1 : 0;
    return n;
}

}  // namespace engine
