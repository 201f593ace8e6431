#pragma once
// One upgrade level: the magnet's record and the crane's load capacity at that level.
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

    int price = 0;
    float magnetRadius = 1.f;
    int maxWeight = 0;
    int craneID = 0;
    engine::Vec2 upgradeIndex{0.f};  // x: steps taken in the crane's series, y: steps in the series
    engine::Sprite vehicleIcon;
};

struct CraneUpgrade {
    float KgLimit() const { return kgLimit; }
    float BarValue() const { return barValue; }

    float kgLimit = 100.f;
    float barValue = 1.f;
};

}  // namespace game
