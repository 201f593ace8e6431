/*
 * Lets renderers share a mesh and material until a caller asks for a private copy, which the
 * non-const accessors make on first use. Assigning a shared one drops the private flag, so the
 * next such call copies again.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/transform.h"

namespace engine {

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other), castShadows(other.castShadows), mesh_(other.mesh_), material_(other.material_) {
    // An own mesh or material of the original is copied, so the clone can change it alone.
    if (other.ownMesh_ && mesh_) {
        mesh_ = std::make_shared<Mesh>(*mesh_);
        // The flags start out false, so a clone of a renderer that only shares goes on sharing.
        ownMesh_ = true;
    }
    if (other.ownMaterial_ && material_) {
        material_ = material_->Clone();
        ownMaterial_ = true;
    }
}

void MeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    ownMesh_ = false;
}

Mesh& MeshRenderer::mesh() {
    // With no mesh assigned, an empty one is created, so there is something to return;
    // SetSharedMesh may later free it, so don't keep the reference.
    if (!ownMesh_) {
        mesh_ = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
        ownMesh_ = true;
    }
    return *mesh_;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownMaterial_ = false;
}

Material& MeshRenderer::material() {
    if (!ownMaterial_) {
        material_ = material_ ? material_->Clone() : Material::Create();
        ownMaterial_ = true;
    }
    return *material_;
}

Bounds MeshRenderer::bounds() const {
    if (!mesh_) return Bounds{transform().position(), Vec3{0.f}};
    return mesh_->bounds().Transformed(transform().localToWorldMatrix());
}

void MeshRenderer::OnEnable() {
    RenderList<MeshRenderer>::Add(this);
}
void MeshRenderer::OnDisable() {
    RenderList<MeshRenderer>::Remove(this);
}

}  // namespace engine
