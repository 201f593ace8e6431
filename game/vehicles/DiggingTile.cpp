#include "game/vehicles/DiggingTile.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/vehicles/DiggingTileGroup.h"

namespace game {

namespace {
constexpr float kGoneHeight = -1.f;
// Ten cuts of 0.1 add up to a hair above -1 in floats; the tenth must still take the tile.
constexpr float kHeightTolerance = 1e-4f;
}  // namespace

void DiggingTile::Cut(float amount) {
    engine::Vec3 p = transform().localPosition();
    p.y -= amount;
    transform().SetLocalPosition(p);
    if (p.y <= kGoneHeight + kHeightTolerance) gameObject().SetActive(false);
}

void DiggingTile::OnDisable() {
    if (auto* group = gameObject().GetComponentInParent<DiggingTileGroup>()) group->NoteTiles();
}

}  // namespace game
