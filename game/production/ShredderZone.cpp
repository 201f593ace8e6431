#include "game/production/ShredderZone.h"

#include "engine/physics/collider.h"
#include "game/production/PressDropPoint.h"
#include "game/production/Shredder.h"

namespace game {

void ShredderZone::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player") || craneController) return;
    if (pressDropPoint) pressDropPoint->EnableCollider(true);
    craneController = &other.gameObject();
}

void ShredderZone::OnTriggerLeave(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player") || !craneController) return;
    if (pressDropPoint) pressDropPoint->EnableCollider(false);
    craneController.Reset();
    if (shredder) shredder->Walls(false);
}

}  // namespace game
