#include "game/vehicles/Player.h"

#include "engine/core/world.h"
#include "game/vehicles/ArrowIndicator.h"
#include "game/vehicles/GameCamera.h"

namespace game {

void Player::Upgrade(const MagnetUpgrade* magnetUpgrade, const CraneUpgrade* craneUpgrade) {
    _magnetUpgrade = magnetUpgrade;
    _craneUpgrade = craneUpgrade;
    if (!magnetUpgrade) return;
    if (_currentCraneIndex == magnetUpgrade->CraneID() && currentCrane) return;
    _currentCraneIndex = magnetUpgrade->CraneID();
    engine::Vec3 position = spawnPoint ? spawnPoint->position() : transform().position();
    engine::Quat rotation = spawnPoint ? spawnPoint->rotation() : transform().rotation();
    if (currentCrane) {
        position = currentCrane->transform().position();
        rotation = currentCrane->transform().rotation();
        engine::Destroy(currentCrane.Get());
        currentCrane.Reset();
    }
    SpawnCrane(position, rotation);
}

void Player::SpawnCrane() {
    if (spawnPoint) SpawnCrane(spawnPoint->position(), spawnPoint->rotation());
}

void Player::SpawnCrane(engine::Vec3 position, engine::Quat rotation) {
    if (_currentCraneIndex < 0 || _currentCraneIndex >= int(cranePrefabs.size())) return;
    const engine::Template& prefab = cranePrefabs[size_t(_currentCraneIndex)];
    if (!prefab.valid()) return;
    currentCrane = prefab.Instantiate(position, rotation, &transform());
    if (GameCamera::Instance) {
        GameCamera::Instance->SetVehicleOffset();
        GameCamera::Instance->SetFollowTransform(&currentCrane->transform());
    }
    if (arrowIndicator) arrowIndicator->SetToFollow(&currentCrane->transform());
}

void Player::ResetCrane() {
    if (currentCrane && spawnPoint)
        currentCrane->transform().SetPositionAndRotation(spawnPoint->position(), spawnPoint->rotation());
    if (arrowIndicator) arrowIndicator->ResetQueue();
}

void Player::ArrowPointTo(int preor, engine::Transform* point, engine::Color color) {
    if (color == engine::Color::White()) color = indicatorColor;
    if (arrowIndicator) arrowIndicator->AddQueue(preor, point, color);
}

void Player::HideArrow(int preor) {
    if (arrowIndicator) arrowIndicator->Switch(false, preor);
}

}  // namespace game
