#pragma once
// The registry of junk still in the yard, grouped into whole-kilogram weight classes. Applying the
// magnet's maximum weight makes every class up to it active and the heavier ones passive, and
// remembers one piece per junk type that the step newly unlocked, for the upgrade panel.
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/handle.h"

namespace game {

class CollactableCube;

class JunkSorter {
public:
    static void AddJunk(CollactableCube* junk);
    static void RemoveJunk(CollactableCube* junk);
    static void Sort();
    static void OnUpgrade(int maxWight);
    // One piece per newly unlocked junk type, types ascending.
    static std::vector<CollactableCube*> GetActivatedJunkTypes();
    // Forgets the registered junk; the weight classes and the unlocked types stay until the next Sort.
    static void Reset();

    // Registered pieces (tests and tools).
    static size_t JunkCount() { return _junkList.size(); }
    // Every registered piece; a delivered one may read as absent.
    static const std::vector<engine::Handle<CollactableCube>>& Registered() { return _junkList; }

private:
    using JunkList = std::vector<engine::Handle<CollactableCube>>;

    // Weight classes in the order their keys were first met, so that activation walks them the same
    // way every time.
    struct Classes {
        std::vector<std::pair<int, JunkList>> entries;
        std::unordered_map<int, size_t> index;
        JunkList& At(int key);
        void Clear();
    };

    static inline JunkList _junkList;
    static inline Classes _junkDictionary;
    static inline std::map<int, engine::Handle<CollactableCube>> _activatedJunkTypes;
};

}  // namespace game
