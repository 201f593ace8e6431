#pragma once
// Owns the player's crane: spawns the model of the current upgrade level, swaps the model when an
// upgrade asks for another, connects it to the input, the camera and the arrow, puts it back at the
// spawn point for a new day, forwards arrow requests, and lets a walking driver get into a parked
// crane.
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "game/common/UpgradeData.h"
#include "game/vehicles/Crane.h"

namespace game {

class ArrowIndicator;
class CollactableCube;
class HumanControl;

class Player : public engine::Component {
public:
    void Upgrade(const MagnetUpgrade* magnetUpgrade, const CraneUpgrade* craneUpgrade);
    void SpawnCrane();
    void SetInCrane(Crane* crane);
    void ResetCrane();
    void EnableParticle(bool snow);
    // Arrow targets by priority (lower is more urgent); plain white asks for indicatorColor.
    void ArrowPointTo(int preor, engine::Transform* point, engine::Color color);
    void HideArrow(int preor);

    void OnCreate() override { HideArrow(-1); }

    engine::Handle<ArrowIndicator> arrowIndicator;
    engine::Handle<HumanControl> humanControl;
    std::vector<engine::Template> cranePrefabs;
    engine::Handle<engine::Transform> spawnPoint;
    engine::Color indicatorColor = engine::Color::White();
    const CraneUpgrade* _craneUpgrade = nullptr;
    const MagnetUpgrade* _magnetUpgrade = nullptr;
    engine::Handle<Crane> currentCrane;
    int _currentCraneIndex = -1;
    bool _snow = false;

private:
    void UpgradeCraneModel();
    void DestroyCrane();
    void SpawnCrane(engine::Vec3 position, engine::Quat rotation);
    void CraneShakeEffect();
    std::vector<engine::Handle<CollactableCube>> TakeLoad(Crane& from);
    void ReturnLoadToYard(const std::vector<engine::Handle<CollactableCube>>& load, engine::Vec3 centre,
                          engine::Quat rotation);
};

}  // namespace game
