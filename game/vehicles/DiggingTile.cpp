#include "game/vehicles/DiggingTile.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace game {

namespace {
constexpr float kGoneHeight = -1.f;
}

void DiggingTile::Cut(float amount) {
    engine::Vec3 p = transform().localPosition();
    p.y -= amount;
    transform().SetLocalPosition(p);
    if (p.y <= kGoneHeight) gameObject().SetActive(false);
}

}  // namespace game
