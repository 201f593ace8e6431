#pragma once
// Small GL helpers of the renderer (internal to engine/render).

#include <string>
#include <unordered_map>

#include "engine/render/face_groups.h"
#include "engine/render/gl_platform.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine::gl {

// A linked program with cached uniform locations.
class Program {
public:
    Program() = default;
    Program(const char* vertex, const char* fragment, const char* name);  // throws RenderError
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name);

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

// Per-instance data, read by the vertex shaders from a buffer texture: the first three rows of the
// model matrix and a colour, four RGBA32F texels.
struct Instance {
    float rows[12];
    float color[4];
};
constexpr int kTexelsPerInstance = 4;
// Most copies of a mesh side by side (fewer for bigger meshes, see MaxReplicas).
constexpr int kMaxCopies = 256;

// Software rasterisers pay a fixed price per hardware instance, which for a 24-vertex box is most
// of the cost. So small meshes are uploaded as many copies side by side, each vertex knowing its
// copy, and one plain draw covers that many instances.
int MaxReplicas(const Mesh& mesh);
// The mesh's triangles grouped by facing, rebuilt when the mesh changed.
const MeshFaceGroups& FaceGroupsOf(const Mesh& mesh);
// Makes sure the mesh's buffers exist in this renderer's context and hold its current data in
// enough copies for `wantCopies` instances per draw (up to MaxReplicas), and binds its vertex array.
void BindMesh(const Mesh& mesh, uint64_t epoch, int wantCopies);
// Draws `count` instances of face group `group`, whose data starts at instance `first` of the
// bound instance buffer; `baseUniform` is the program's location for that start.
int DrawGroup(const Mesh& mesh, const FaceGroup& group, int first, int count, GLint baseUniform);
// The texture's name in this context, uploaded or refreshed as needed.
GLuint TextureName(const Texture& texture, uint64_t epoch);
// Deletes the names that data released since the last call.
void CollectGarbage(uint64_t epoch);

}  // namespace engine::gl
