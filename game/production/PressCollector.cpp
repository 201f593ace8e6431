/*
 * Gives delivered junk its shredder and random landing points, and begins with an empty item list
 * and the collider on.
 */
#include "game/production/PressCollector.h"

#include "engine/physics/collider.h"
#include "game/common/Utility.h"
#include "game/production/Shredder.h"

namespace game {

Shredder* PressCollector::Shredder() const {
    return shredder.Get();
}

engine::Vec3 PressCollector::GetRandomPoint() const {
    // Without a collider the object's own position serves.
    return _collider ? Utility::RandomPointInBounds(_collider->bounds()) : transform().position();
}

void PressCollector::OnFirstFrame() {
    allCollectedItems.clear();
    if (_collider) _collider->SetEnabled(true);
}

}  // namespace game
