/*
 * Bakes placed and tinted parts into one growing vertex and index list, from which Build makes a
 * mesh. Build copies the lists, so the same builder can take more parts and build again.
 */
#include "engine/render/model_builder.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

ModelBuilder& ModelBuilder::Add(const Mesh& part, Vec3 position, Quat rotation, Vec3 scale, Color color) {
    // Part indices count from 0, so they are shifted past what is already stored: after 24
    // vertices, index 3 becomes 27.
    uint32_t base = uint32_t(vertices_.size());
    Vec4 tint = color.ToVec4();
    // Normals follow the inverse scale so that flattened parts keep correct shading.
    Vec3 inv{scale.x != 0.f ? 1.f / scale.x : 0.f, scale.y != 0.f ? 1.f / scale.y : 0.f,
             scale.z != 0.f ? 1.f / scale.z : 0.f};
    // An odd number of negative axes mirrors: (-1, 1, 1) gives -1, while (-1, -1, 1) gives +1 and
    // is just a half turn.
    bool mirrored = scale.x * scale.y * scale.z < 0.f;
    for (const Vertex& v : part.vertices()) {
        Vertex o = v;
        o.position = position + rotation * (v.position * scale);
        Vec3 n = rotation * (v.normal * inv);
        float len = glm::length(n);
        o.normal = len > 0.f ? n / len : v.normal;
        o.color = v.color * tint;
        vertices_.push_back(o);
    }
    const auto& idx = part.indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        // A mirroring scale turns the winding inside out; swap to keep faces outward.
        indices_.push_back(base + idx[i]);
        indices_.push_back(base + idx[mirrored ? i + 2 : i + 1]);
        indices_.push_back(base + idx[mirrored ? i + 1 : i + 2]);
    }
    return *this;
}

ModelBuilder& ModelBuilder::AddWithUv(const Mesh& part, Vec2 uv, Vec3 position, Quat rotation, Vec3 scale,
                                      Color color) {
    // Add only appends, so everything from here on belongs to this part.
    size_t first = vertices_.size();
    Add(part, position, rotation, scale, color);
    for (size_t i = first; i < vertices_.size(); ++i) vertices_[i].uv = uv;
    return *this;
}

std::shared_ptr<Mesh> ModelBuilder::Build(std::string name) const {
    return std::make_shared<Mesh>(vertices_, indices_, std::move(name));
}

}  // namespace engine
