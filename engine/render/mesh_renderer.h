#pragma once
// Draws a mesh with a material at its object's placement. Visible while the component is enabled
// and its object active. Renderers sharing mesh and material are drawn in one instanced call.
#include <memory>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/render/frame_blend.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_list.h"

namespace engine {

// The renderer's notes on a renderer as a shadow caster: still casters are kept in a shadow map
// that is not redrawn every frame. A copy is a new caster.
struct ShadowRecord {
    uint64_t key = 0;     // placement and mesh when last seen
    uint64_t mapKey = 0;  // the same, when drawn into the map of still casters
    uint64_t serial = 0;  // which drawing of that map holds it
    int stillFrames = 0;
    bool seen = false;
    ShadowRecord() = default;
    ShadowRecord(const ShadowRecord&) {}
    ShadowRecord& operator=(const ShadowRecord&) { return *this; }
};

// Set each frame for the renderers under a Silhouette (internal to the renderer).
struct SilhouetteRecord {
    uint64_t frame = 0;
    Color color;
};

class MeshRenderer : public Component {
public:
    explicit MeshRenderer(std::shared_ptr<Mesh> mesh = nullptr, std::shared_ptr<Material> material = nullptr)
        : mesh_(std::move(mesh)), material_(std::move(material)) {}

    // The mesh as assigned, possibly shared with other renderers.
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    // This renderer's own copy of its mesh, made on first call; rewrite its vertex data freely.
    Mesh& mesh();

    // The material as assigned; changing it changes every renderer that shares it.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of its material, made on first call.
    Material& material();

    bool castShadows = true;
    ShadowRecord shadowRecord;  // the renderer's bookkeeping
    SilhouetteRecord silhouetteRecord;

    // World-space bounds of the mesh at the object's current placement.
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;

    // A copy shares the mesh and material; "own" copies are made again by the copy when asked.
    MeshRenderer(const MeshRenderer& other);

private:
    template <class>
    friend class RenderList;
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
    bool ownMesh_ = false;
    bool ownMaterial_ = false;
    ListSlot renderSlot_;

public:
    // The renderer's notes for drawing between game frames; last, away from what every drawing reads.
    BlendRecord blendRecord;
};

}  // namespace engine
