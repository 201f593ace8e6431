#pragma once
// A flat-coloured rim around the mesh of the MeshRenderer on the same object. The mesh is drawn a
// second time pushed outwards by `width` and inside out (only its far faces), so the mesh itself
// covers all of that shell but the part beyond its silhouette. Drawn only while that renderer is.
#include <memory>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_list.h"

namespace engine {

class MeshRenderer;

class Outline : public Component {
public:
    Color OutlineColor() const { return material_->color(); }
    void SetOutlineColor(Color color) { material_->SetColor(color); }
    // In the mesh's own units, so the rim grows and shrinks with the object's scale.
    float OutlineWidth() const { return width_; }
    void SetOutlineWidth(float width) { width_ = width; }

    // The pushed-out, inside-out copy of `source`, remade only when the source or width changed.
    const std::shared_ptr<Mesh>& HullFor(const std::shared_ptr<Mesh>& source);
    const std::shared_ptr<Material>& material() const { return material_; }

    Outline();
    // A copy has its own colour, starting from the original's.
    Outline(const Outline& other);

    void OnEnable() override;
    void OnDisable() override;

private:
    template <class>
    friend class RenderList;
    std::shared_ptr<Material> material_;
    float width_ = 0.05f;
    std::weak_ptr<Mesh> source_;
    uint64_t sourceRevision_ = 0;
    float hullWidth_ = 0.f;
    std::shared_ptr<Mesh> hull_;
    ListSlot renderSlot_;
};

// The shell of an outline: every vertex moved out by `width` from each face it belongs to (corners
// shared by several faces move along their mean direction, far enough to clear every face), in one
// flat colour, with the winding turned so the outward faces are the ones culled.
std::shared_ptr<Mesh> BuildOutlineHull(const Mesh& source, float width);

}  // namespace engine
