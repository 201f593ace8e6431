/*
 * Resolves the stored handles to plain pointers, with both classes' headers included here.
 */
#include "game/common/Resource.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace game {

engine::Camera* Resource::InputCamera() const {
    return inputCamera.Get();
}
engine::Canvas* Resource::Canvas() const {
    return canvas.Get();
}

}  // namespace game
