#pragma once
// Keeps the bone references of a jointed figure together with the mesh they shape.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"

namespace game {

class SkinMeshBoneUpdater : public engine::Component {
public:
    std::vector<engine::Handle<engine::Transform>> bones;
    engine::Handle<engine::MeshRenderer> skinMesh;
};

}  // namespace game
