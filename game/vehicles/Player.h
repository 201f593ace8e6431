#pragma once
// Owns the player's crane: spawns the model of the current upgrade level at the spawn point, puts
// it back there at the start of a day or location, and knows whether the location has snow.
// Model swaps with their effects join with the crane.
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/template.h"
#include "game/upgrades/UpgradeData.h"

namespace game {

class ArrowIndicator;

class Player : public engine::Component {
public:
    void Upgrade(const MagnetUpgrade* magnetUpgrade, const CraneUpgrade* craneUpgrade);
    void SpawnCrane();
    void ResetCrane();
    void EnableParticle(bool snow) { _snow = snow; }
    // Arrow targets by priority (lower is more urgent); plain white asks for indicatorColor.
    void ArrowPointTo(int preor, engine::Transform* point, engine::Color color);
    void HideArrow(int preor);
    void OnCreate() override { HideArrow(-1); }

    engine::GameObject* currentCraneObject() const { return currentCrane.Get(); }
    bool snow() const { return _snow; }

    engine::Handle<ArrowIndicator> arrowIndicator;
    std::vector<engine::Template> cranePrefabs;
    engine::Handle<engine::Transform> spawnPoint;
    engine::Color indicatorColor = engine::Color::White();
    const CraneUpgrade* _craneUpgrade = nullptr;
    const MagnetUpgrade* _magnetUpgrade = nullptr;
    engine::Handle<engine::GameObject> currentCrane;
    int _currentCraneIndex = -1;
    bool _snow = false;

private:
    void SpawnCrane(engine::Vec3 position, engine::Quat rotation);
};

}  // namespace game
