#include "engine/render/gl_util.h"

#include <cstddef>
#include <vector>

#include "engine/render/gpu_garbage.h"
#include "engine/render/renderer.h"

namespace engine::gl {

namespace {
GLuint Compile(GLenum type, const char* source, const char* name) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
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
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        glDeleteProgram(id_);
        id_ = 0;
        throw RenderError(std::string("shader ") + name + " does not link: " + log);
    }
}

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

GLint Program::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = glGetUniformLocation(id_, name);
    uniforms_.emplace(name, loc);
    return loc;
}

GLuint BindMesh(const Mesh& mesh, uint64_t epoch) {
    GpuNames& g = mesh.gpu;
    if (g.epoch != epoch) {
        g = GpuNames{};
        g.epoch = epoch;
        glGenVertexArrays(1, &g.a);
        glGenBuffers(1, &g.b);
        glGenBuffers(1, &g.c);
        glBindVertexArray(g.a);
        glBindBuffer(GL_ARRAY_BUFFER, g.b);
        const GLsizei stride = sizeof(Vertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, position));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, normal));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, uv));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, color));
        for (GLuint i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(kInstanceModelLocation + i);
            glVertexAttribDivisor(kInstanceModelLocation + i, 1);
        }
        glEnableVertexAttribArray(kInstanceColorLocation);
        glVertexAttribDivisor(kInstanceColorLocation, 1);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.c);
    } else {
        glBindVertexArray(g.a);
    }
    if (g.revision != mesh.revision()) {
        g.revision = mesh.revision();
        glBindBuffer(GL_ARRAY_BUFFER, g.b);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices().size() * sizeof(Vertex)),
                     mesh.vertices().data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices().size() * sizeof(uint32_t)),
                     mesh.indices().data(), GL_STATIC_DRAW);
    }
    return g.a;
}

void SetInstanceAttributes(size_t offset) {
    const GLsizei stride = sizeof(Instance);
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(kInstanceModelLocation + i, 4, GL_FLOAT, GL_FALSE, stride,
                              (void*)(offset + i * 4 * sizeof(float)));
    glVertexAttribPointer(kInstanceColorLocation, 4, GL_FLOAT, GL_FALSE, stride,
                          (void*)(offset + offsetof(Instance, color)));
}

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
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t.pixels().data());
    }
    return t.gpuName;
}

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
