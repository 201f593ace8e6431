/*
 * Builds the basic shapes and keeps a mesh's bounds and revision in step with its data. The Make
 * functions gather vertices and triangles in a Builder without regard to winding; Done settles
 * that from the normals and moves the arrays into a Mesh. Setters that alter the data end in
 * Changed, and the new revision is what makes the render code upload the mesh and group its faces
 * again. Box, Cylinder and the like each share one mesh built at first use, so changing it changes
 * it for every user.
 */
#include "engine/render/mesh.h"

#include <cmath>

namespace engine {

namespace {

// Builders emit triangles in any order; this makes each one clockwise seen from outside, judged by
// its vertex normals, so every shape culls the same way.
void FixWinding(const std::vector<Vertex>& v, std::vector<uint32_t>& idx) {
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vec3 &a = v[idx[i]].position, &b = v[idx[i + 1]].position, &c = v[idx[i + 2]].position;
        Vec3 n = v[idx[i]].normal + v[idx[i + 1]].normal + v[idx[i + 2]].normal;
        // Only the sign matters, so the summed normals need no scaling. MakePlane's triangles run
        // along x and then z, which gives a cross product pointing down against normals pointing
        // up, so their last two corners are swapped.
        if (glm::dot(glm::cross(b - a, c - a), n) < 0.f) std::swap(idx[i + 1], idx[i + 2]);
    }
}

struct Builder {
    std::vector<Vertex> v;
    std::vector<uint32_t> i;
    uint32_t Add(Vec3 p, Vec3 n, Vec2 uv) {
        v.push_back({p, n, uv, Vec4{1.f}});
        return uint32_t(v.size() - 1);
    }
    // The corners must go round the edge in order, either way: the quad is split along a-c, and a
    // crosswise order would fold it over itself.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { i.insert(i.end(), {a, b, c, a, c, d}); }
    void Tri(uint32_t a, uint32_t b, uint32_t c) { i.insert(i.end(), {a, b, c}); }
    // Moves the arrays out, so the builder is spent afterwards; the winding has to be fixed before
    // that.
    std::shared_ptr<Mesh> Done(const char* name) {
        FixWinding(v, i);
        return std::make_shared<Mesh>(std::move(v), std::move(i), name);
    }
};

// A disc cap at height y facing `up` (+1 or -1).
void Cap(Builder& b, int segments, float y, float up, float radius) {
    // The cap gets rim vertices of its own, because its flat normal differs from that of the side
    // it meets.
    uint32_t centre = b.Add({0.f, y, 0.f}, {0.f, up, 0.f}, {0.5f, 0.5f});
    uint32_t first = uint32_t(b.v.size());
    // One vertex more than there are segments: the last repeats the first position, so the
    // triangles below can use s + 1 without wrapping round.
    for (int s = 0; s <= segments; ++s) {
        float a = 2.f * kPi * float(s) / float(segments);
        float x = std::sin(a), z = std::cos(a);
        b.Add({x * radius, y, z * radius}, {0.f, up, 0.f}, {0.5f + x * 0.5f, 0.5f + z * 0.5f});
    }
    for (int s = 0; s < segments; ++s) b.Tri(centre, first + uint32_t(s), first + uint32_t(s) + 1);
}
}  // namespace

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices, std::string name)
    : name_(std::move(name)) {
    SetData(std::move(vertices), std::move(indices));
}

// The GL names and cached face groups are left out on purpose: with shared names, both destructors
// would release the same buffers. The copy gets its own at its first draw.
Mesh::Mesh(const Mesh& other)
    : name_(other.name_), vertices_(other.vertices_), indices_(other.indices_), bounds_(other.bounds_) {}

// Makes no GL call, since a mesh may die without a context; the names are only queued.
Mesh::~Mesh() {
    gpu::ReleaseMesh(gpu);
}

// Takes both arrays as they come, so each index must name an existing vertex.
void Mesh::SetData(std::vector<Vertex> vertices, std::vector<uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    if (vertices_.empty()) {
        bounds_ = Bounds{};
    } else {
        Vec3 mn = vertices_[0].position, mx = mn;
        for (const Vertex& v : vertices_) {
            mn = glm::min(mn, v.position);
            mx = glm::max(mx, v.position);
        }
        bounds_ = Bounds::FromMinMax(mn, mx);
    }
    Changed();
}

void Mesh::Changed() {
    ++revision_;
}

std::vector<Vec2> Mesh::uv() const {
    std::vector<Vec2> out;
    out.reserve(vertices_.size());
    for (const Vertex& v : vertices_) out.push_back(v.uv);
    return out;
}

// On a size mismatch neither the mesh nor its revision changes, so nothing is uploaded again.
bool Mesh::SetUv(const std::vector<Vec2>& uv) {
    if (uv.size() != vertices_.size()) return false;
    for (size_t i = 0; i < uv.size(); ++i) vertices_[i].uv = uv[i];
    Changed();
    return true;
}

void Mesh::SetAllUv(Vec2 uv) {
    for (Vertex& v : vertices_) v.uv = uv;
    Changed();
}

void Mesh::SetAllColors(Color color) {
    for (Vertex& v : vertices_) v.color = color.ToVec4();
    Changed();
}

std::shared_ptr<Mesh> Mesh::Box() {
    static std::shared_ptr<Mesh> m = MakeBox();
    return m;
}
std::shared_ptr<Mesh> Mesh::Cylinder() {
    static std::shared_ptr<Mesh> m = MakeCylinder();
    return m;
}
std::shared_ptr<Mesh> Mesh::Sphere() {
    static std::shared_ptr<Mesh> m = MakeSphere();
    return m;
}
std::shared_ptr<Mesh> Mesh::Capsule() {
    static std::shared_ptr<Mesh> m = MakeCapsule();
    return m;
}
std::shared_ptr<Mesh> Mesh::Plane() {
    static std::shared_ptr<Mesh> m = MakePlane();
    return m;
}
std::shared_ptr<Mesh> Mesh::Cone() {
    static std::shared_ptr<Mesh> m = MakeCone();
    return m;
}

std::shared_ptr<Mesh> Mesh::MakeBox(Vec3 size) {
    Builder b;
    Vec3 h = size * 0.5f;
    // Each face: normal, and two axes spanning it.
    const Vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (auto& f : faces) {
        Vec3 n = f[0], u = f[1], w = f[2];
        // The products go component by component. For size (2, 4, 6) the +x face has c (1, 0, 0),
        // du (0, 0, 3) and dw (0, 2, 0), so its first corner is (1, -2, -3). Faces share no
        // vertices, which keeps the edges sharp.
        Vec3 c = n * h, du = u * h, dw = w * h;
        uint32_t a = b.Add(c - du - dw, n, {0.f, 0.f});
        uint32_t bb = b.Add(c + du - dw, n, {1.f, 0.f});
        uint32_t cc = b.Add(c + du + dw, n, {1.f, 1.f});
        uint32_t d = b.Add(c - du + dw, n, {0.f, 1.f});
        b.Quad(a, bb, cc, d);
    }
    return b.Done("Box");
}

std::shared_ptr<Mesh> Mesh::MakeCylinder(int segments) {
    Builder b;
    segments = std::max(segments, 3);
    // The seam column is there twice, with u 0 and u 1; a shared one would squeeze the whole
    // texture backwards into the last segment.
    for (int s = 0; s <= segments; ++s) {
        float a = 2.f * kPi * float(s) / float(segments);
        Vec3 n{std::sin(a), 0.f, std::cos(a)};
        float u = float(s) / float(segments);
        b.Add(n * 0.5f + Vec3{0.f, -0.5f, 0.f}, n, {u, 0.f});
        b.Add(n * 0.5f + Vec3{0.f, 0.5f, 0.f}, n, {u, 1.f});
    }
    for (int s = 0; s < segments; ++s) {
        // Even indices are the bottom rim and odd ones the top. This counts from 0 because the
        // side goes into the builder before the caps.
        uint32_t i = uint32_t(s) * 2;
        b.Quad(i, i + 1, i + 3, i + 2);
    }
    Cap(b, segments, 0.5f, 1.f, 0.5f);
    Cap(b, segments, -0.5f, -1.f, 0.5f);
    return b.Done("Cylinder");
}

namespace {
// Rings of a sphere of radius r from latitude lat0 to lat1 (radians, -pi/2 .. pi/2), centred at
// height yOffset (+/- for the halves of a capsule).
void SphereBand(Builder& b, int rings, int segments, float r, float lat0, float lat1, float yOffset, float v0,
                float v1) {
    uint32_t first = uint32_t(b.v.size());
    for (int ring = 0; ring <= rings; ++ring) {
        float t = float(ring) / float(rings);
        float lat = lat0 + (lat1 - lat0) * t;
        for (int s = 0; s <= segments; ++s) {
            float lon = 2.f * kPi * float(s) / float(segments);
            Vec3 n{std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
            // At a pole the whole ring falls practically on one point, but each of its vertices
            // keeps its own u.
            b.Add(n * r + Vec3{0.f, yOffset, 0.f}, n, {float(s) / float(segments), v0 + (v1 - v0) * t});
        }
    }
    // Counts the repeated seam vertex; without it, each ring would be joined to the wrong vertices
    // of the next.
    uint32_t row = uint32_t(segments) + 1;
    for (int ring = 0; ring < rings; ++ring)
        for (int s = 0; s < segments; ++s) {
            uint32_t i = first + uint32_t(ring) * row + uint32_t(s);
            b.Quad(i, i + 1, i + row + 1, i + row);
        }
}
}  // namespace

std::shared_ptr<Mesh> Mesh::MakeSphere(int rings, int segments) {
    Builder b;
    // A single ring would join pole to pole and enclose nothing, hence at least two.
    SphereBand(b, std::max(rings, 2), std::max(segments, 3), 0.5f, -kPi / 2, kPi / 2, 0.f, 0.f, 1.f);
    return b.Done("Sphere");
}

std::shared_ptr<Mesh> Mesh::MakeCapsule(int rings, int segments) {
    Builder b;
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    // The halves are centred at -0.5 and 0.5 with radius 0.5, so the capsule reaches from -1 to 1.
    // Their v ranges leave 0.25 to 0.75 for the middle; 8 rings give each half 5.
    SphereBand(b, rings / 2 + 1, segments, 0.5f, -kPi / 2, 0.f, -0.5f, 0.f, 0.25f);
    SphereBand(b, rings / 2 + 1, segments, 0.5f, 0.f, kPi / 2, 0.5f, 0.75f, 1.f);
    // The straight middle joins the two halves.
    uint32_t first = uint32_t(b.v.size());
    for (int s = 0; s <= segments; ++s) {
        float a = 2.f * kPi * float(s) / float(segments);
        Vec3 n{std::sin(a), 0.f, std::cos(a)};
        float u = float(s) / float(segments);
        b.Add(n * 0.5f + Vec3{0.f, -0.5f, 0.f}, n, {u, 0.25f});
        b.Add(n * 0.5f + Vec3{0.f, 0.5f, 0.f}, n, {u, 0.75f});
    }
    for (int s = 0; s < segments; ++s) {
        uint32_t i = first + uint32_t(s) * 2;
        b.Quad(i, i + 1, i + 3, i + 2);
    }
    return b.Done("Capsule");
}

std::shared_ptr<Mesh> Mesh::MakePlane(int cells) {
    Builder b;
    cells = std::max(cells, 1);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            float u = float(x) / float(cells), w = float(z) / float(cells);
            // A square of side 1 around the origin; 10 cells a side make 11 * 11 = 121 vertices.
            b.Add({u - 0.5f, 0.f, w - 0.5f}, {0.f, 1.f, 0.f}, {u, w});
        }
    uint32_t row = uint32_t(cells) + 1;
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            uint32_t i = uint32_t(z) * row + uint32_t(x);
            b.Quad(i, i + 1, i + row + 1, i + row);
        }
    return b.Done("Plane");
}

std::shared_ptr<Mesh> Mesh::MakeCone(int segments) {
    Builder b;
    segments = std::max(segments, 3);
    // Side normals lean outwards by the slope (radius 0.5 over height 1).
    const float slope = 0.5f;
    for (int s = 0; s < segments; ++s) {
        float a0 = 2.f * kPi * float(s) / float(segments), a1 = 2.f * kPi * float(s + 1) / float(segments);
        float am = (a0 + a1) * 0.5f;
        // Going up the side moves 0.5 inwards for 1 up; (-0.5, 1) against (1, 0.5) gives 0, so
        // this normal stands square on the surface.
        auto normal = [&](float a) { return glm::normalize(Vec3{std::sin(a), slope, std::cos(a)}); };
        uint32_t p0 =
            b.Add({std::sin(a0) * 0.5f, -0.5f, std::cos(a0) * 0.5f}, normal(a0), {float(s) / segments, 0.f});
        uint32_t p1 = b.Add({std::sin(a1) * 0.5f, -0.5f, std::cos(a1) * 0.5f}, normal(a1),
                            {float(s + 1) / segments, 0.f});
        // Each segment has its own tip, with the normal of its middle angle, as one shared tip
        // could not face every way.
        uint32_t tip = b.Add({0.f, 0.5f, 0.f}, normal(am), {(float(s) + 0.5f) / segments, 1.f});
        b.Tri(p0, p1, tip);
    }
    Cap(b, segments, -0.5f, -1.f, 0.5f);
    return b.Done("Cone");
}

}  // namespace engine
