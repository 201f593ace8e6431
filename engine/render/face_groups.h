#pragma once
// A mesh's triangles grouped by facing, so the renderer can skip whole groups that face away from
// the camera or the light before the GPU sees them. On a software rasteriser a culled triangle
// costs nearly as much as a drawn one, and half of every closed mesh faces away.
// Internal to engine/render.
#include <cstdint>
#include <vector>

#include "engine/core/vector.h"

namespace engine {

class Mesh;

struct FaceGroup {
    Vec3 normal{0.f};       // shared by every triangle of the group (local space)
    float minOffset = 0.f;  // smallest normal . vertex over the group: the plane nearest the back
    uint32_t first = 0;     // into the reordered indices
    uint32_t count = 0;     // indices
    bool always = false;    // mixed facings: always drawn
};

struct MeshFaceGroups {
    std::vector<uint32_t> indices;  // the mesh's triangles, reordered group by group
    std::vector<FaceGroup> groups;
    // Every triangle's corners share one normal (a box, not a cylinder's side): its light is the
    // same all over a face and can be worked out per vertex.
    bool flatNormals = false;
    // Every vertex colour is white: the colour need not be read at all.
    bool whiteColors = false;
};

// Groups of parallel faces (the largest few); everything else goes into one `always` group.
MeshFaceGroups BuildFaceGroups(const Mesh& mesh);

// Can a viewer at `eyeLocal` (the mesh's local space) see any face of the group?
inline bool FacesPoint(const FaceGroup& g, Vec3 eyeLocal) {
    return g.always || glm::dot(g.normal, eyeLocal) > g.minOffset - 1e-4f;
}
// Does any face of the group face towards `towardsLight` (local space, not normalised)?
inline bool FacesDirection(const FaceGroup& g, Vec3 towardsLight) {
    return g.always || glm::dot(g.normal, towardsLight) > -1e-6f;
}

}  // namespace engine
