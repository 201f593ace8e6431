#include "game/upgrades/UpgradeZone.h"

#include <algorithm>

#include "engine/platform/prefs.h"
#include "game/collection/JunkSorter.h"
#include "game/common/Sounds.h"
#include "game/progression/Analytics.h"
#include "game/progression/GameManager.h"
#include "game/progression/SaveKeys.h"
#include "game/vehicles/Player.h"

namespace game {

void UpgradeZone::OnCreate() {
    onUpgradeMagnetMaxWeight.AddListener([](int maxWeight) { JunkSorter::OnUpgrade(maxWeight); });
}

void UpgradeZone::OnMagnetUpgradeButton() {
    if (magnetUpgradeIndex >= int(magnetUpgrades.size()) - 1) return;
    magnetUpgradeIndex += 1;
    engine::Prefs::SetInt(SaveKeys::MagnetUpgradeIndex, magnetUpgradeIndex);
    Analytics::RemainderBeforeUpgrade(magnetUpgradeIndex);
    Sounds::Play(Sound::UpgradeBought);
    if (GameManager::Instance)
        GameManager::Instance->GetMoney(-magnetUpgrades[size_t(magnetUpgradeIndex)].Price());
    Upgrade();
}

void UpgradeZone::Load() {
    JunkSorter::Sort();
    magnetUpgradeIndex = engine::Prefs::GetInt(SaveKeys::MagnetUpgradeIndex, 0);
    Upgrade();
}

void UpgradeZone::Upgrade() {
    if (magnetUpgrades.empty()) return;
    // A saved level beyond shortened tables plays the last level rather than reading past them.
    size_t i = size_t(std::clamp(magnetUpgradeIndex, 0, int(magnetUpgrades.size()) - 1));
    const CraneUpgrade* crane = i < craneUpgrades.size() ? &craneUpgrades[i] : nullptr;
    if (player) player->Upgrade(&magnetUpgrades[i], crane);
    if (!onUpgradeMagnetMaxWeight.empty()) onUpgradeMagnetMaxWeight.Invoke(magnetUpgrades[i].MaxWeight());
}

}  // namespace game
