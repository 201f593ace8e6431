#include "game/ground/OpenGround.h"

#include "engine/render/mesh_renderer.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundTile.h"

namespace game {

bool OnOpenGround(const GroundController& ground, engine::Vec3 position) {
    if (position.y < kBelowGroundHeight) return false;
    for (const engine::Handle<GroundTile>& handle : ground.tiles()) {
        const GroundTile* tile = handle.Get();
        if (!tile || tile->_day > ground.currentDay() || tile->_meshRenderers.empty()) continue;
        // The surface, not the trigger: the trigger reaches a little past the tile to find neighbours.
        const engine::MeshRenderer* surface = tile->_meshRenderers.front().Get();
        if (!surface) continue;
        engine::Bounds b = surface->bounds();
        engine::Vec3 lo = b.Min(), hi = b.Max();
        if (position.x >= lo.x && position.x <= hi.x && position.z >= lo.z && position.z <= hi.z) return true;
    }
    return false;
}

}  // namespace game
