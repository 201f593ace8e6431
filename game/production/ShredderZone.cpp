/*
 * Tracks one crane at a time, with craneController doubling as the occupied mark: once it is set,
 * further entries are ignored until a leave clears it. Entering arms the drop point before the
 * crane is told. The walls are only switched off here, on leaving.
 */
#include "game/production/ShredderZone.h"

#include "engine/physics/collider.h"
#include "game/production/IPressVisitor.h"
#include "game/production/PressDropPoint.h"
#include "game/production/Shredder.h"

namespace game {

void ShredderZone::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player") || craneController) return;
    if (pressDropPoint) pressDropPoint->EnableCollider(true);
    craneController = &other.gameObject();
    if (auto* crane = other.gameObject().GetComponent<IPressVisitor>())
        crane->PressTriggerEnter(&transform());
}

void ShredderZone::OnTriggerLeave(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player") || !craneController) return;
    if (pressDropPoint) pressDropPoint->EnableCollider(false);
    // Sent to the stored crane, the one that got the enter call, so it has to come before the
    // reset.
    if (auto* crane = craneController->GetComponent<IPressVisitor>()) crane->PressTriggerExit();
    craneController.Reset();
    if (shredder) shredder->Walls(false);
}

}  // namespace game
