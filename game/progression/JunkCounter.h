#pragma once
// Level-design checks on a yard's junk: total weight and count, weight per junk type, and pieces
// placed below the ground. The junk-counter tool runs them on a location's data.
#include <vector>

#include "engine/core/vector.h"

namespace game {

struct JunkPieceRecord {
    int id = 0;          // junk type
    int identifier = 0;  // saved key; 0 = not tracked
    float weight = 0.f;
    engine::Vec3 position{0.f};
};

class JunkCounter {
public:
    static void CalculateWeight(const std::vector<JunkPieceRecord>& junk, float& weight, int& count);
    // Logs "id - <type>,  wight - <sum>" per type, types ascending.
    static void CalculateWeightByType(const std::vector<JunkPieceRecord>& junk);
    // Drops the pieces whose height is below -1; logs "DestroyFallenObjects " and the number removed.
    static int DestroyFallenObjects(std::vector<JunkPieceRecord>& junk);
};

}  // namespace game
