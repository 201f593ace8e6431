#pragma once
// Junk weights are fractional, but weight classes, counters, labels and pay all count whole
// kilograms. Every place that turns one into the other drops the fraction the same way (toward
// zero), so a piece is never in one class for the magnet and another for the shredder.

namespace game {

inline int WholeKilograms(float kilograms) {
    return int(kilograms);
}

}  // namespace game
