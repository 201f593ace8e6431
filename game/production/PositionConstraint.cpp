/*
 * Averages the sources that still exist and have positive weight; with none, the object stays
 * where it is.
 */
#include "game/production/PositionConstraint.h"

namespace game {

void PositionConstraint::Apply() {
    engine::Vec3 sum{0.f};
    float total = 0.f;
    for (auto& s : sources) {
        if (!s.transform || s.weight <= 0.f) continue;
        sum += s.transform->position() * s.weight;
        total += s.weight;
    }
    // Weights 1 and 3 at x = 0 and 4 give 3.
    if (total > 0.f) transform().SetPosition(sum / total + translationOffset);
}

}  // namespace game
