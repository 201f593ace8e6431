/*
 * Turns the handles kept by Resource into plain pointers, which can be null, so callers test each
 * result and ask again later rather than keep it.
 */
#include "game/progression/Resource.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/input/InputControl.h"
#include "game/upgrades/UpgradeZone.h"
#include "game/vehicles/Player.h"

namespace game {

UpgradeZone* Resource::UpgradeZone() const {
    return upgradeZone.Get();
}
InputControl* Resource::InputControl() const {
    return inputControl.Get();
}
engine::Camera* Resource::InputCamera() const {
    return inputCamera.Get();
}
engine::Canvas* Resource::Canvas() const {
    return canvas.Get();
}
Player* Resource::Player() const {
    return player.Get();
}

}  // namespace game
