#pragma once
// The upgrade pad: applies the saved upgrade level after every load and sells the next level.
// The pad's trigger and its panel offer join with the upgrade panel.
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/common/Event.h"
#include "game/upgrades/UpgradeData.h"

namespace game {

class Player;
using OnUpgradeMagnetMaxWeight = Event<int>;

class UpgradeZone : public engine::Component {
public:
    void OnMagnetUpgradeButton();
    void Load();
    // Requires a next level.
    int GetPrice() const { return magnetUpgrades[size_t(magnetUpgradeIndex + 1)].Price(); }

    void OnCreate() override;

    bool playerOnUpgradeZone = false;
    engine::Handle<game::Player> player;
    std::vector<MagnetUpgrade> magnetUpgrades;
    std::vector<CraneUpgrade> craneUpgrades;
    engine::Color indicatorColor = engine::Color::White();
    OnUpgradeMagnetMaxWeight onUpgradeMagnetMaxWeight;
    int magnetUpgradeIndex = 0;

private:
    void Upgrade();
};

}  // namespace game
