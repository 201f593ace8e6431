/*
 * Owns the player's current crane: builds it, swaps it on an upgrade, and ties it to the input,
 * camera and arrow. A swap must go in order: note the old pose, take the load out, destroy the old
 * model, spawn the new one, then lay the load around it. Upgrades and the snow setting are
 * remembered here, because each newly made crane has to be given them again. A crane the walker
 * steps into takes another path, SetInCrane, which starts it in timed stages.
 */
#include "game/vehicles/Player.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "game/collection/CollactableCube.h"
#include "game/collection/CraneModel.h"
#include "game/collection/MagnetTrigger.h"
#include "game/common/GameCamera.h"
#include "game/common/Resource.h"
#include "game/input/InputControl.h"
#include "game/vehicles/ArrowIndicator.h"
#include "game/vehicles/CraneController.h"
#include "game/vehicles/HumanControl.h"

namespace game {

// The registry's accessor lives here, where the type is complete.
Player* Resource::Player() const {
    return player.Get();
}

namespace {
constexpr float kAuraLift = 0.1f;
constexpr float kUpgradeParticleDelay = 0.05f;
constexpr float kEnterDelay = 1.f;
// Pieces a swapped-out magnet held are laid out in a ring this far from the new crane.
constexpr float kReturnRadius = 3.f;

void CreateEffect(const engine::Template& effect, engine::Vec3 at) {
    if (effect.valid()) effect.Instantiate(at, engine::kIdentity);
}
}  // namespace

// Both upgrades are stored before anything is built, because SpawnCrane reads them. The model is
// replaced only if the magnet upgrade names another crane id or there is no crane; the shake plays
// in either case.
void Player::Upgrade(const MagnetUpgrade* magnetUpgrade, const CraneUpgrade* craneUpgrade) {
    _magnetUpgrade = magnetUpgrade;
    _craneUpgrade = craneUpgrade;
    if (magnetUpgrade && !(_currentCraneIndex == magnetUpgrade->CraneID() && currentCrane)) {
        _currentCraneIndex = magnetUpgrade->CraneID();
        UpgradeCraneModel();
    }
    CraneShakeEffect();
}

// The new crane appears at the old controller's pose, so a swap in mid-drive doesn't move the
// player. With no crane it uses the spawn point, and failing that this object's own pose.
void Player::UpgradeCraneModel() {
    engine::Transform* place = spawnPoint ? spawnPoint.Get() : &transform();
    if (currentCrane && currentCrane->CraneController())
        place = &currentCrane->CraneController()->transform();
    // Copied by value now, because the transform they come from may belong to the crane destroyed
    // below.
    engine::Vec3 position = place->position();
    engine::Quat rotation = place->rotation();
    std::vector<engine::Handle<CollactableCube>> load;
    if (currentCrane) load = TakeLoad(*currentCrane);
    // Out of the old model before it goes, or they would go with it.
    for (auto& piece : load)
        if (piece) piece->transform().SetParent(nullptr, true);
    DestroyCrane();
    if (Resource::Instance) {
        CreateEffect(Resource::Instance->CraneChangeParticle(), position);
        CreateEffect(Resource::Instance->CraneChangeAura(), position + engine::vec3::up * kAuraLift);
    }
    SpawnCrane(position, rotation);
    // The new model stands where the old one stood (or none does, with a bad crane id).
    ReturnLoadToYard(load, position, rotation);
}

// Tweens and the input subscription are dropped before the object goes, so neither is left working
// on a destroyed crane.
void Player::DestroyCrane() {
    if (!currentCrane) return;
    if (CraneController* controller = currentCrane->CraneController())
        engine::tween::StopAll(&controller->transform());
    if (InputControl* input = Resource::CurrentInputControl())
        if (currentCrane->InputHandler()) input->Unsubscribe(currentCrane->InputHandler());
    engine::Destroy(&currentCrane->gameObject());
}

// The new model's load starts empty; what the old magnet held or was pulling goes back on the
// ground beside the new crane instead of leaving with the old model, still counted for the day.
std::vector<engine::Handle<CollactableCube>> Player::TakeLoad(Crane& from) {
    std::vector<engine::Handle<CollactableCube>> load;
    if (!from.MagnetTrigger()) return load;
    for (CollactableCube* piece :
         from.MagnetTrigger()->gameObject().GetComponentsInChildren<CollactableCube>(true))
        load.emplace_back(piece);
    // The old trigger gives up its list as well, so the pieces are held only by the returned
    // handles during the swap.
    from.MagnetTrigger()->allCollectedItems.clear();
    return load;
}

void Player::ReturnLoadToYard(const std::vector<engine::Handle<CollactableCube>>& load, engine::Vec3 centre,
                              engine::Quat rotation) {
    engine::Vec3 right = rotation * engine::vec3::right, forward = rotation * engine::vec3::forward;
    for (size_t i = 0; i < load.size(); ++i) {
        // A piece that has vanished is skipped but still counts in the spacing, so it leaves a gap
        // in the ring and the others keep their angles.
        if (!load[i]) continue;
        // Around the crane, starting at its right, so none lands under the magnet ahead of it.
        float a = float(i) / float(load.size()) * 6.2831853f;
        engine::Vec3 dir = right * std::cos(a) - forward * std::sin(a);
        engine::Vec3 at = centre + dir * kReturnRadius;
        // Height is set to 0 whatever the crane's own height is, and the piece is handed its own
        // yard parent.
        load[i]->ReturnToYard({at.x, 0.f, at.z}, load[i]->YardParent());
    }
}

// Without a spawn point this makes no crane.
void Player::SpawnCrane() {
    if (spawnPoint) SpawnCrane(spawnPoint->position(), spawnPoint->rotation());
}

void Player::SpawnCrane(engine::Vec3 position, engine::Quat rotation) {
    // An id beyond the crane list leaves the player without a crane rather than reading past it.
    if (_currentCraneIndex < 0 || _currentCraneIndex >= int(cranePrefabs.size())) return;
    const engine::Template& prefab = cranePrefabs[size_t(_currentCraneIndex)];
    if (!prefab.valid()) return;
    engine::GameObject* obj = prefab.Instantiate(position, rotation, &transform());
    Crane* crane = obj->GetComponent<Crane>();
    if (!crane) return;
    // The snow setting may have been chosen before this crane existed, so it is passed on here.
    if (crane->CraneModel()) crane->CraneModel()->EnableParticles(_snow);
    if (InputControl* input = Resource::CurrentInputControl())
        if (crane->InputHandler()) input->Subscribe(crane->InputHandler());
    // Set only once the instance is known to have a Crane; the early returns above leave the
    // handle as it was.
    currentCrane = crane;
    if (_magnetUpgrade && crane->MagnetTrigger()) crane->MagnetTrigger()->Upgrade(*_magnetUpgrade);
    if (_craneUpgrade && crane->CraneModel()) crane->CraneModel()->Upgrade(*_craneUpgrade);
    // The camera and arrow follow the controller's transform, the one ResetCrane also moves, and
    // fall back to the root if there is no controller.
    engine::Transform* follow =
        crane->CraneController() ? &crane->CraneController()->transform() : &obj->transform();
    if (GameCamera::Instance) {
        GameCamera::Instance->SetVehicleOffset();
        GameCamera::Instance->SetFollowTransform(follow);
    }
    if (arrowIndicator) arrowIndicator->SetToFollow(follow);
}

void Player::CraneShakeEffect() {
    if (!currentCrane || !currentCrane->CraneController()) return;
    engine::Transform& body = currentCrane->CraneController()->transform();
    // Two upgrades in quick succession would otherwise have two shakes driving the same scale.
    engine::tween::StopAll(&body, true);
    engine::tween::ShakeScale(body, 0.4f, 0.4f, 10, 90.f, true).WithEase(engine::Ease::OutElastic);
    // A handle rather than a pointer, because the crane can be swapped out during the short delay;
    // the callback then does nothing.
    engine::Handle<Crane> crane = currentCrane;
    engine::tween::CallAfter(kUpgradeParticleDelay, [crane] {
        if (!crane || !Resource::Instance || !crane->CraneModel()) return;
        if (engine::Transform* bar = crane->CraneModel()->CraneUpgradeTransform())
            CreateEffect(Resource::Instance->CraneUpgradeParticle(), bar->position());
    });
}

// Takes over a crane that already stands in the scene. The camera switches and the walker is
// hidden at once, the aura and engine start come after 1 s, and the input is subscribed after 2 s.
// SpawnCrane, by contrast, subscribes its new crane immediately.
void Player::SetInCrane(Crane* crane) {
    if (!crane) return;
    engine::Transform* follow =
        crane->CraneController() ? &crane->CraneController()->transform() : &crane->transform();
    if (GameCamera::Instance) {
        GameCamera::Instance->SetVehicleOffset();
        GameCamera::Instance->SetFollowTransform(follow);
    }
    // This also unsubscribes the walker's handler, so the drag moves neither walker nor crane
    // through this code until the last stage.
    if (humanControl) humanControl->Deactivate();
    currentCrane = crane;
    if (_magnetUpgrade && crane->MagnetTrigger()) crane->MagnetTrigger()->Upgrade(*_magnetUpgrade);
    if (_craneUpgrade && crane->CraneModel()) crane->CraneModel()->Upgrade(*_craneUpgrade);
    engine::Handle<Crane> entered(crane);
    engine::tween::CallAfter(kEnterDelay, [entered] {
        if (!entered) return;
        if (Resource::Instance)
            CreateEffect(Resource::Instance->CraneChangeAura(),
                         entered->transform().position() + engine::vec3::up * kAuraLift);
        entered->EngineStart();
        // Started inside the first callback, so its second counts from the engine start. The crane
        // is checked again because it may go in either wait.
        engine::tween::CallAfter(kEnterDelay, [entered] {
            if (!entered) return;
            if (InputControl* input = Resource::CurrentInputControl())
                if (entered->InputHandler()) input->Subscribe(entered->InputHandler());
        });
    });
}

// The arrow's queue is reset even when there is no crane or spawn point to move.
void Player::ResetCrane() {
    if (currentCrane && spawnPoint)
        if (CraneController* controller = currentCrane->CraneController())
            controller->transform().SetPositionAndRotation(spawnPoint->position(), spawnPoint->rotation());
    if (arrowIndicator) arrowIndicator->ResetQueue();
}

void Player::EnableParticle(bool snow) {
    // Kept even without a crane, so that the next one spawned picks it up.
    _snow = snow;
    if (currentCrane && currentCrane->CraneModel()) currentCrane->CraneModel()->EnableParticles(snow);
}

void Player::ArrowPointTo(int preor, engine::Transform* point, engine::Color color) {
    // White stands for "no colour chosen" and is replaced by the default indicator colour, so a
    // caller can't ask for a white arrow unless that default is white.
    if (color == engine::Color::White()) color = indicatorColor;
    if (arrowIndicator) arrowIndicator->AddQueue(preor, point, color);
}

void Player::HideArrow(int preor) {
    if (arrowIndicator) arrowIndicator->Switch(false, preor);
}

}  // namespace game
