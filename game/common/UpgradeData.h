#pragma once
// One upgrade level: the magnet's record and the crane's load capacity at that level. Authored in
// content data, checked once at load, then shared read-only by the pad and the player.
#include "engine/core/vector.h"
#include "engine/ui/image.h"

namespace game {

struct MagnetUpgrade {
    int Price() const { return price; }
    float MagnetRadius() const { return magnetRadius; }
    int MaxWeight() const { return maxWeight; }
    int CraneID() const { return craneID; }
    engine::Vec2 UpgradeIndex() const { return upgradeIndex; }
    const engine::Sprite& VehicleIcon() const { return vehicleIcon; }

    int price = 0;  // never charged for level 0
    float magnetRadius = 1.f;
    int maxWeight = 0;  // heaviest whole-kilogram junk class this level lifts
    int craneID = 0;    // index of the crane template driven at this level
    engine::Vec2 upgradeIndex{
        0.f};  // x: steps taken in the crane's series (0 starts a crane), y: steps in it
    engine::Sprite vehicleIcon;
};

struct CraneUpgrade {
    float KgLimit() const { return kgLimit; }
    float BarValue() const { return barValue; }

    float kgLimit = 100.f;
    float barValue = 1.f;  // where the capacity mark sits on the load bar, 0..1
};

}  // namespace game
