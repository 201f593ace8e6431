/*
 * Turns the walking driver's contact with the trigger into a call to the player, found through
 * Resource, to enter the parked crane.
 */
#include "game/vehicles/VehicleSelecter.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/common/Resource.h"
#include "game/vehicles/HumanControl.h"
#include "game/vehicles/Player.h"

namespace game {

void VehicleSelecter::OnFirstFrame() {
    if (vehicle) return;
    // Without a crane to enter it never fires.
    if (auto* trigger = GetComponent<engine::Collider>()) engine::Destroy(trigger);
}

void VehicleSelecter::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().GetComponent<HumanControl>()) return;
    // Switched off before the hand-over, so that the same trigger doesn't ask for the crane again.
    gameObject().SetActive(false);
    if (Resource::Instance)
        if (Player* player = Resource::Instance->Player()) player->SetInCrane(vehicle.Get());
}

}  // namespace game
