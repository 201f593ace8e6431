#pragma once
// Combines meshes (usually the built-in shapes) with local placements and colours into one mesh,
// so that a model of many parts is still one instanced draw:
//   auto crate = ModelBuilder()
//       .Add(*Mesh::Box(), {0, 0.5f, 0}, kIdentity, {1, 1, 1}, Color::Hex(0x8a5a2b))
//       .Add(*Mesh::Cylinder(), {0, 1.2f, 0}, Euler(90, 0, 0), {0.2f, 1, 0.2f}, Color::Black())
//       .Build("Crate");
#include <memory>
#include <string>

#include "engine/core/rotation.h"
#include "engine/render/mesh.h"

namespace engine {

class ModelBuilder {
public:
    // Appends `part` placed by position, rotation and scale; its vertex colours are multiplied by
    // `color` (the material colour multiplies the whole model later).
    ModelBuilder& Add(const Mesh& part, Vec3 position = Vec3{0.f}, Quat rotation = kIdentity,
                      Vec3 scale = Vec3{1.f}, Color color = Color::White());
    // The same, with texture coordinates of the part replaced by one value (a palette cell).
    ModelBuilder& AddWithUv(const Mesh& part, Vec2 uv, Vec3 position = Vec3{0.f}, Quat rotation = kIdentity,
                            Vec3 scale = Vec3{1.f}, Color color = Color::White());
    std::shared_ptr<Mesh> Build(std::string name = "Model") const;
    bool empty() const { return vertices_.empty(); }

private:
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
