/*
 * Turns meshes, textures and shader source into GL objects, and uploads again only when the epoch
 * or the revision shows that the GL side is out of date. BindMesh lays a mesh out group by group
 * in side-by-side copies and leaves its vertex array bound. DrawGroup relies on that binding and
 * on the copy count kept in mesh.gpu, so it has to follow a BindMesh of the same mesh.
 * CollectGarbage deletes the names that were queued for release. The context of the given epoch
 * must be current throughout.
 */
#include "engine/render/gl_util.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/face_groups.h"
#include "engine/render/gpu_garbage.h"
#include "engine/render/renderer.h"

namespace engine::gl {

namespace {
// The copy number rides in the position's fourth component: every attribute a vertex reads costs a
// software rasteriser a fetch of its own.
struct GpuVertex {
    // Attribute 0 reads four floats from here, so copy has to follow position directly.
    Vec3 position;
    float copy;
    Vec3 normal;
    Vec2 uv;
    Vec4 color;
};

// The caller owns the returned shader. On failure the log is read first, because it goes when the
// shader is deleted.
GLuint Compile(GLenum type, const char* source, const char* name) {
    GLuint s = glCreateShader(type);
    const std::string text = ShaderSource(type, source);
    const char* ptr = text.c_str();
    glShaderSource(s, 1, &ptr, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw RenderError(std::string("shader ") + name + " does not compile: " + log);
    }
    return s;
}
}  // namespace

Program::Program(const char* vertex, const char* fragment, const char* name) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, name);
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Detached, the shaders' compiled forms go with them; the linked program holds what it draws with.
    glDetachShader(id_, vs);
    glDetachShader(id_, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        // The destructor does not run for a constructor that throws, so the program is deleted
        // here.
        glDeleteProgram(id_);
        id_ = 0;
        throw RenderError(std::string("shader ") + name + " does not link: " + log);
    }
}

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

// A name the program lacks gives -1, which is cached too; glUniform calls ignore that location.
GLint Program::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = glGetUniformLocation(id_, name);
    uniforms_.emplace(name, loc);
    return loc;
}

// The groups are cached in the mesh itself. Use the reference only until the mesh changes: the
// next call then replaces them.
const MeshFaceGroups& FaceGroupsOf(const Mesh& mesh) {
    if (!mesh.faceGroups || mesh.faceGroupsRevision != mesh.revision()) {
        mesh.faceGroups = std::make_shared<const MeshFaceGroups>(BuildFaceGroups(mesh));
        mesh.faceGroupsRevision = mesh.revision();
    }
    return *mesh.faceGroups;
}

// Keeps all copies together near 8192 vertices: 24 vertices would allow 341 and are held to
// kMaxCopies, 100 allow 81, and more than 8192 still get one copy.
int MaxReplicas(const Mesh& mesh) {
    size_t v = std::max<size_t>(mesh.vertices().size(), 1);
    return int(std::clamp<size_t>(8192 / v, 1, size_t(kMaxCopies)));
}

void BindMesh(const Mesh& mesh, uint64_t epoch, int wantCopies) {
    GpuNames& g = mesh.gpu;
    if (g.epoch != epoch) {
        // The old names belong to another context, so they are dropped, not deleted. The reset
        // also sets copies to 0, which the count worked out below cannot equal, so the upload is
        // sure to run.
        g = GpuNames{};
        g.epoch = epoch;
        glGenVertexArrays(1, &g.a);
        glGenBuffers(1, &g.b);
        glGenBuffers(1, &g.c);
        glBindVertexArray(g.a);
        glBindBuffer(GL_ARRAY_BUFFER, g.b);
        const GLsizei stride = sizeof(GpuVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(GpuVertex, position));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(GpuVertex, normal));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(GpuVertex, uv));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(GpuVertex, color));
        // The vertex array remembers this binding but not the GL_ARRAY_BUFFER one, which is why
        // the upload below binds only g.b again.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.c);
    } else {
        glBindVertexArray(g.a);
    }
    // Copies as many as drawn at once so far (rounded up), so that a mesh drawn alone - a
    // renderer's own copy - holds one copy, not hundreds.
    const int most = MaxReplicas(mesh);
    // From 1 copy, a wish for 20 goes 1, 2, 4, 8, 16, 32; with a limit of 81, a wish for 100
    // reaches 128 and is cut to 81. Starting from the present count means that a smaller wish
    // causes no new upload.
    int copies = std::max(g.copies, 1);
    while (copies < std::min(wantCopies, most)) copies *= 2;
    copies = std::min(copies, most);
    if (g.revision != mesh.revision() || copies != g.copies) {
        g.revision = mesh.revision();
        g.copies = copies;
        const MeshFaceGroups& fg = FaceGroupsOf(mesh);
        const auto& verts = mesh.vertices();
        // Every group gets its own vertices, copied side by side: a draw of n copies of a group then
        // spans exactly those vertices, and the vertex stage runs on nothing else.
        std::vector<GpuVertex> v;
        std::vector<uint32_t> idx;
        idx.reserve(fg.indices.size() * size_t(copies));
        // Maps a mesh vertex to its place within the current group, UINT32_MAX meaning not met
        // yet; used is the way back, in order of first use.
        std::vector<uint32_t> local(verts.size());
        std::vector<uint32_t> used;
        for (const FaceGroup& group : fg.groups) {
            used.clear();
            std::fill(local.begin(), local.end(), UINT32_MAX);
            for (uint32_t i = group.first; i < group.first + group.count; ++i) {
                uint32_t src = fg.indices[i];
                if (local[src] == UINT32_MAX) {
                    local[src] = uint32_t(used.size());
                    used.push_back(src);
                }
            }
            const uint32_t base = uint32_t(v.size()), n = uint32_t(used.size());
            for (int k = 0; k < copies; ++k)
                for (uint32_t src : used) {
                    const Vertex& x = verts[src];
                    v.push_back({x.position, float(k), x.normal, x.uv, x.color});
                }
            // Copy by copy, so that the first n copies are one unbroken run of indices. With base
            // 40 and n 4, local vertex 1 of copy 2 becomes 40 + 2 * 4 + 1 = 49.
            for (int k = 0; k < copies; ++k)
                for (uint32_t i = group.first; i < group.first + group.count; ++i)
                    idx.push_back(base + uint32_t(k) * n + local[fg.indices[i]]);
        }
        glBindBuffer(GL_ARRAY_BUFFER, g.b);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(GpuVertex)), v.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(),
                     GL_STATIC_DRAW);
    }
}

// Returns the number of draw calls: 600 instances with 256 copies take three, of 256, 256 and 88.
// The program that owns baseUniform must be in use, as each draw sets its own starting instance
// there.
int DrawGroup(const Mesh& mesh, const FaceGroup& group, int first, int count, GLint baseUniform) {
    const int copies = std::max(mesh.gpu.copies, 1);
    // The groups before this one take group.first indices per copy. With first 36 and 8 copies the
    // group starts at index 288, byte 1152; this holds only while groups follow each other in the
    // index list without gaps.
    const size_t start = size_t(group.first) * size_t(copies) * sizeof(uint32_t);
    int draws = 0;
    while (count > 0) {
        int n = std::min(count, copies);
        glUniform1i(baseUniform, first);
        glDrawElements(GL_TRIANGLES, GLsizei(size_t(n) * group.count), GL_UNSIGNED_INT, (void*)start);
        first += n;
        count -= n;
        ++draws;
    }
    return draws;
}

// Leaves the texture bound on the active unit. The cast is there because the GL bookkeeping is
// stored in the texture itself.
GLuint TextureName(const Texture& texture, uint64_t epoch) {
    Texture& t = const_cast<Texture&>(texture);
    if (t.gpuEpoch != epoch || !t.gpuName) {
        t.gpuEpoch = epoch;
        t.gpuRevision = 0;
        glGenTextures(1, &t.gpuName);
    }
    glBindTexture(GL_TEXTURE_2D, t.gpuName);
    if (t.gpuRevision != t.revision()) {
        t.gpuRevision = t.revision();
        GLint filter = t.filter() == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        // Rows are packed without padding; at the default alignment of 4, one-byte texels in a
        // width not divisible by four would be read askew.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (t.coverage())
            UploadCoverage(t.width(), t.height(), t.pixels().data());
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         t.pixels().data());
    }
    return t.gpuName;
}

// Names of another epoch are dropped without a delete, since the same number may stand for a live
// object in this context.
void CollectGarbage(uint64_t epoch) {
    GpuGarbage& g = GpuGarbage::Get();
    for (const GpuNames& n : g.meshes) {
        if (n.epoch != epoch) continue;
        glDeleteVertexArrays(1, &n.a);
        glDeleteBuffers(1, &n.b);
        glDeleteBuffers(1, &n.c);
    }
    for (const GpuNames& n : g.textures)
        if (n.epoch == epoch) glDeleteTextures(1, &n.a);
    g.meshes.clear();
    g.textures.clear();
}

}  // namespace engine::gl
