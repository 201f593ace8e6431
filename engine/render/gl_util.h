#pragma once
// Small GL helpers of the renderer (internal to engine/render).
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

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

// Instance attribute layout shared by the mesh and shadow programs.
struct Instance {
    float model[16];
    float color[4];
};
constexpr GLuint kInstanceModelLocation = 4;  // 4..7
constexpr GLuint kInstanceColorLocation = 8;

// Makes sure the mesh's buffers exist in this renderer's context and hold its current data;
// returns its vertex array.
GLuint BindMesh(const Mesh& mesh, uint64_t epoch);
// Points the instance attributes of the bound vertex array at `offset` in the bound instance buffer.
void SetInstanceAttributes(size_t offset);
// The texture's name in this context, uploaded or refreshed as needed.
GLuint TextureName(const Texture& texture, uint64_t epoch);
// Deletes the names that data released since the last call.
void CollectGarbage(uint64_t epoch);

}  // namespace engine::gl
