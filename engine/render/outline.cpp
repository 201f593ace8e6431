#include "engine/render/outline.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace engine {

namespace {
// Corners sharper than this would throw the shell far out; they are pushed no further.
constexpr float kMinCornerDot = 0.3f;

using PositionKey = std::tuple<long, long, long>;
PositionKey KeyOf(Vec3 p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}
}  // namespace

std::shared_ptr<Mesh> BuildOutlineHull(const Mesh& source, float width) {
    const auto& verts = source.vertices();
    // Flat-shaded meshes split their corners, one vertex per face: gather the faces' normals per
    // position so that the split copies move together and the shell stays closed.
    std::map<PositionKey, std::vector<Vec3>> normalsAt;
    for (const Vertex& v : verts) {
        float len = glm::length(v.normal);
        if (len < 1e-6f) continue;
        Vec3 n = v.normal / len;
        auto& list = normalsAt[KeyOf(v.position)];
        bool known = std::any_of(list.begin(), list.end(), [&](Vec3 m) { return glm::dot(m, n) > 0.999f; });
        if (!known) list.push_back(n);
    }

    std::vector<Vertex> out;
    out.reserve(verts.size());
    for (const Vertex& v : verts) {
        Vec3 offset{0.f};
        auto it = normalsAt.find(KeyOf(v.position));
        if (it != normalsAt.end()) {
            Vec3 sum{0.f};
            for (Vec3 n : it->second) sum += n;
            if (glm::length(sum) > 1e-4f) {
                Vec3 dir = glm::normalize(sum);
                float least = 1.f;
                for (Vec3 n : it->second) least = std::min(least, glm::dot(dir, n));
                offset = dir * (width / std::max(least, kMinCornerDot));
            } else {
                // Faces back to back (a sheet): each side moves along its own normal.
                offset = glm::normalize(v.normal) * width;
            }
        }
        Vertex h;
        h.position = v.position + offset;
        h.normal = -v.normal;
        h.uv = Vec2{0.f};
        h.color = Vec4{1.f};
        out.push_back(h);
    }

    std::vector<uint32_t> indices = source.indices();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
    return std::make_shared<Mesh>(std::move(out), std::move(indices), source.name() + " outline");
}

Outline::Outline() : material_(Material::Create(Color::Black(), nullptr, "Outline")) {
    material_->SetLit(false);
}

Outline::Outline(const Outline& other)
    : Component(other), material_(other.material_->Clone()), width_(other.width_) {}

const std::shared_ptr<Mesh>& Outline::HullFor(const std::shared_ptr<Mesh>& source) {
    if (!hull_ || source_.lock() != source || sourceRevision_ != source->revision() || hullWidth_ != width_) {
        hull_ = BuildOutlineHull(*source, width_);
        source_ = source;
        sourceRevision_ = source->revision();
        hullWidth_ = width_;
    }
    return hull_;
}

void Outline::OnEnable() {
    RenderList<Outline>::Add(this);
}
void Outline::OnDisable() {
    RenderList<Outline>::Remove(this);
}

}  // namespace engine
