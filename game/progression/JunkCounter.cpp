/*
 * Static helpers over a list of junk records: two only read it for sums, while
 * DestroyFallenObjects shortens the caller's own list, so run it first if the sums should cover
 * just what stays.
 */
#include "game/progression/JunkCounter.h"

#include <map>
#include <sstream>

#include "engine/core/log.h"

namespace game {

void JunkCounter::CalculateWeight(const std::vector<JunkPieceRecord>& junk, float& weight, int& count) {
    weight = 0.f;
    count = 0;
    for (auto& j : junk) {
        weight += j.weight;
        ++count;
    }
}

void JunkCounter::CalculateWeightByType(const std::vector<JunkPieceRecord>& junk) {
    // The sorted map gives the ascending log order; a type's sum starts at 0 when first met.
    std::map<int, float> byType;
    for (auto& j : junk) byType[j.id] += j.weight;
    for (auto& [type, sum] : byType) {
        std::ostringstream line;
        line << "id - " << type << ",  wight - " << sum;
        engine::Log::Info(line.str());
    }
}

int JunkCounter::DestroyFallenObjects(std::vector<JunkPieceRecord>& junk) {
    size_t before = junk.size();
    // A piece at exactly -1 stays.
    std::erase_if(junk, [](const JunkPieceRecord& j) { return j.position.y < -1.f; });
    int removed = int(before - junk.size());
    engine::Log::Info("DestroyFallenObjects " + std::to_string(removed));
    return removed;
}

}  // namespace game
