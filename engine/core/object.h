#pragma once
// Base of everything a handle can point at (scene objects and components), and the slot registry
// that lets a handle detect a destroyed target without touching it.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ObjectId {
    uint32_t index = 0;  // 0 is never a live slot
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    // A copy is a new object with an identity of its own (cloning copies components this way).
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }

    ObjectId Id() const { return id_; }
    // False from the moment Destroy was called, although the memory lives until the end of the frame.
    bool Alive() const;

private:
    friend class ObjectRegistry;
    ObjectId id_;
};

// Slots of index + generation; a slot's generation changes when its object is destroyed.
class ObjectRegistry {
public:
    static ObjectId Add(Object* obj);
    // Marks the slot dead at once; the object itself is deleted by its owner later.
    static void Kill(ObjectId id);
    static Object* Get(ObjectId id);
    // Reserves a live slot with no object yet (cloning maps references before the copies exist).
    static ObjectId Reserve();
    static void Fill(ObjectId id, Object* obj);
    static size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
        bool live = false;
    };
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeList();
};

}  // namespace engine
