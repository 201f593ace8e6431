#pragma once
// Triangle meshes: the built-in shapes, and meshes whose vertex data (texture coordinates, colours)
// can be rewritten at run time. Meshes are shared through shared_ptr; renderers that draw the same
// mesh with the same material are drawn together in one instanced call.
//
// Winding: triangles are clockwise seen from outside (the engine's left-handed frame).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/color.h"
#include "engine/render/gpu_resource.h"

namespace engine {

struct MeshFaceGroups;

struct Vertex {
    Vec3 position{0.f};
    Vec3 normal{0.f, 1.f, 0.f};
    Vec2 uv{0.f};
    Vec4 color{1.f};  // multiplies the material colour
};

class Mesh {
public:
    Mesh() = default;
    Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices, std::string name = "Mesh");
    // A copy holds the same data and uploads its own buffers.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();

    // The built-in shapes, one shared instance each, all centred on the origin:
    // a 1 x 1 x 1 box; a cylinder and a cone of diameter 1 and height 1 along y; a sphere of
    // diameter 1; a capsule of diameter 1 and height 2 along y; a 1 x 1 plane on x-z facing up.
    static std::shared_ptr<Mesh> Box();
    static std::shared_ptr<Mesh> Cylinder();
    static std::shared_ptr<Mesh> Sphere();
    static std::shared_ptr<Mesh> Capsule();
    static std::shared_ptr<Mesh> Plane();
    static std::shared_ptr<Mesh> Cone();
    // Fresh, unshared shapes with a chosen resolution.
    static std::shared_ptr<Mesh> MakeBox(Vec3 size = Vec3{1.f});
    static std::shared_ptr<Mesh> MakeCylinder(int segments = 20);
    static std::shared_ptr<Mesh> MakeSphere(int rings = 10, int segments = 16);
    static std::shared_ptr<Mesh> MakeCapsule(int rings = 8, int segments = 16);
    static std::shared_ptr<Mesh> MakePlane(int cells = 1);
    static std::shared_ptr<Mesh> MakeCone(int segments = 20);

    const std::string& name() const { return name_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    int vertexCount() const { return int(vertices_.size()); }
    const Bounds& bounds() const { return bounds_; }

    // Texture coordinates of every vertex, in vertex order.
    std::vector<Vec2> uv() const;
    // Replaces them; a list of the wrong length is ignored (returns false).
    bool SetUv(const std::vector<Vec2>& uv);
    // Gives every vertex the same coordinate (a single palette cell).
    void SetAllUv(Vec2 uv);
    void SetAllColors(Color color);
    void SetData(std::vector<Vertex> vertices, std::vector<uint32_t> indices);

    // Bumps on every change; the renderer re-uploads when it differs from what it holds.
    uint64_t revision() const { return revision_; }
    mutable GpuNames gpu;  // renderer-side buffers
    // The renderer's grouping of the triangles by facing, for the revision it was made from.
    mutable std::shared_ptr<const MeshFaceGroups> faceGroups;
    mutable uint64_t faceGroupsRevision = 0;

private:
    void Changed();
    std::string name_ = "Mesh";
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    Bounds bounds_;
    uint64_t revision_ = 1;
};

}  // namespace engine
