/*
 * Unloads the magnet into the press when it touches this collider. The collider starts off, is
 * switched on through EnableCollider, and goes off at the first magnet touch, so each arming
 * allows one unloading.
 */
#include "game/production/PressDropPoint.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/collection/MagnetTrigger.h"
#include "game/production/DropMarker.h"
#include "game/production/PressCollector.h"

namespace game {

void PressDropPoint::OnCreate() {
    EnableCollider(false);
}

void PressDropPoint::EnableCollider(bool enable) {
    if (_collider) _collider->SetEnabled(enable);
}

void PressDropPoint::OnTriggerEnter(engine::Collider& other) {
    engine::Log::Info("1");
    if (!other.gameObject().CompareTag("Magnet")) return;
    EnableCollider(false);
    magnetTrigger = other.gameObject().GetComponentInChildren<MagnetTrigger>();
    engine::Log::Info("2");
    if (!magnetTrigger || !pressCollector) return;
    // Taken before the drop, which may change the list; an empty magnet gets no burst.
    bool loaded = !magnetTrigger->allCollectedItems.empty();
    magnetTrigger->DropInPress(*pressCollector);
    if (loaded && dropMarker) dropMarker->Burst();
}

}  // namespace game
