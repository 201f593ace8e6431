/*
 * Sorts a mesh's triangles into groups with the same facing and writes a new index list in which
 * each group is one contiguous range. Triangles are keyed by rounded face normal, the largest
 * groups get ranges of their own, and the rest share a final range that is always drawn. The same
 * pass notes whether the mesh has flat normals and only white vertices.
 */
#include "engine/render/face_groups.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/mesh.h"

namespace engine {

namespace {
// Limits the groups with a facing; the `always` group may come on top.
constexpr size_t kMaxGroups = 8;
}

MeshFaceGroups BuildFaceGroups(const Mesh& mesh) {
    const auto& v = mesh.vertices();
    const auto& idx = mesh.indices();
    struct Tri {
        // Position of the triangle's first corner in the index list, not a vertex number.
        uint32_t i;
        Vec3 n;
    };
    // Triangles by quantised face normal.
    std::map<std::tuple<int, int, int>, std::vector<Tri>> byNormal;
    std::vector<uint32_t> mixed;
    // An incomplete triangle at the end of the list is left out.
    for (uint32_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vec3 &a = v[idx[i]].position, &b = v[idx[i + 1]].position, &c = v[idx[i + 2]].position;
        // Clockwise seen from outside: this cross product points outwards.
        Vec3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        // Too thin to have a usable normal, and dividing by this length would be meaningless, so
        // it joins the triangles drawn regardless of facing.
        if (len < 1e-12f) {
            mixed.push_back(i);
            continue;
        }
        n /= len;
        // Rounding to 1/10000 lets normals that differ only by float error share a key: (0,
        // 0.70711, 0.70711) becomes (0, 7071, 7071).
        auto key = std::make_tuple(int(std::lround(n.x * 1e4f)), int(std::lround(n.y * 1e4f)),
                                   int(std::lround(n.z * 1e4f)));
        byNormal[key].push_back({i, n});
    }
    std::vector<std::vector<Tri>*> order;
    for (auto& kv : byNormal) order.push_back(&kv.second);
    // Largest first, so the limit below cuts off the smallest groups. Equal sizes keep the map's
    // key order, which makes the result repeatable.
    std::stable_sort(order.begin(), order.end(), [](auto* x, auto* y) { return x->size() > y->size(); });

    MeshFaceGroups out;
    out.indices.reserve(idx.size());
    // An empty mesh does not count as flat; otherwise the first triangle with differing corner
    // normals ends the loop.
    out.flatNormals = !idx.empty();
    for (uint32_t i = 0; out.flatNormals && i + 2 < idx.size(); i += 3) {
        const Vec3& n = v[idx[i]].normal;
        out.flatNormals =
            glm::length(v[idx[i + 1]].normal - n) < 1e-5f && glm::length(v[idx[i + 2]].normal - n) < 1e-5f;
    }
    out.whiteColors = std::all_of(v.begin(), v.end(), [](const Vertex& x) { return x.color == Vec4(1.f); });
    for (size_t g = 0; g < order.size(); ++g) {
        std::vector<Tri>& tris = *order[g];
        // Small groups are not worth a draw of their own.
        if (g >= kMaxGroups || tris.size() < 2) {
            for (const Tri& t : tris) mixed.push_back(t.i);
            continue;
        }
        FaceGroup fg;
        // The first triangle's normal stands for the whole group, whose members differ by no more
        // than the rounding.
        fg.normal = tris[0].n;
        fg.minOffset = 1e30f;
        fg.first = uint32_t(out.indices.size());
        for (const Tri& t : tris)
            for (uint32_t k = 0; k < 3; ++k) {
                out.indices.push_back(idx[t.i + k]);
                // For a box face at x = 0.5 facing +x this ends as 0.5; an eye at x = 0.3 then
                // fails FacesPoint and the group can be skipped.
                fg.minOffset = std::min(fg.minOffset, glm::dot(fg.normal, v[idx[t.i + k]].position));
            }
        fg.count = uint32_t(out.indices.size()) - fg.first;
        out.groups.push_back(fg);
    }
    if (!mixed.empty()) {
        FaceGroup fg;
        // The normal stays zero here: the facing tests return true on this flag before they use
        // it.
        fg.always = true;
        fg.first = uint32_t(out.indices.size());
        for (uint32_t i : mixed)
            for (uint32_t k = 0; k < 3; ++k) out.indices.push_back(idx[i + k]);
        fg.count = uint32_t(out.indices.size()) - fg.first;
        out.groups.push_back(fg);
    }
    return out;
}

}  // namespace engine
