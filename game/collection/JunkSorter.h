#pragma once
// The registry of junk still in the yard, grouped into whole-kilogram weight classes. The flow only
// resets it, sorts it and tells it the magnet's new maximum; the junk itself registers here.
#include <vector>

namespace game {

class JunkSorter {
public:
    static void Reset();
    static void Sort();
    static void OnUpgrade(int maxWight);
    // Junk types made collectable by the last OnUpgrade, ascending.
    static std::vector<int> GetActivatedJunkTypes();
};

}  // namespace game
