// The mesh passes: gathering renderers into instanced batches, the shadow map, the lit pass.
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer_impl.h"

namespace engine {

namespace {
// Casters this far behind the shadowed volume (towards the light) still cast into it.
constexpr float kCasterReach = 100.f;

struct Frustum {
    Vec4 planes[6];
    explicit Frustum(const Mat4& m) {
        Vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]}, r1{m[0][1], m[1][1], m[2][1], m[3][1]};
        Vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]}, r3{m[0][3], m[1][3], m[2][3], m[3][3]};
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
        for (Vec4& p : planes) p /= glm::length(Vec3(p));
    }
    bool Sees(Vec3 c, float r) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

void Fill(gl::Instance& out, const Mat4& model, const Vec4& color) {
    std::memcpy(out.model, glm::value_ptr(model), sizeof out.model);
    out.color[0] = color.r;
    out.color[1] = color.g;
    out.color[2] = color.b;
    out.color[3] = color.a;
}

// A light-space box around the part of the view that gets shadows, snapped to whole shadow texels
// so that shadows do not shimmer as the camera moves.
Mat4 ShadowMatrix(const Camera& cam, Vec3 lightDir, float distance, int mapSize, float& radiusOut) {
    const Transform& t = cam.transform();
    float d = std::min(distance, cam.farClip);
    float tanHalf = std::tan(glm::radians(cam.fieldOfView) * 0.5f);
    Vec3 fwd = t.forward(), right = t.right(), up = t.up(), pos = t.position();
    Vec3 centre = pos + fwd * (d * 0.5f);
    float hf = tanHalf * d, wf = hf * cam.aspect();
    float radius = glm::length(pos + fwd * d + right * wf + up * hf - centre);
    radius = std::max(radius, glm::length(pos - centre));
    radiusOut = radius;

    Vec3 upHint = std::fabs(lightDir.y) > 0.99f ? Vec3{0.f, 0.f, 1.f} : Vec3{0.f, 1.f, 0.f};
    Mat4 view = glm::lookAt(Vec3{0.f}, lightDir, upHint);
    Vec3 c = Vec3(view * Vec4(centre, 1.f));
    float texel = 2.f * radius / float(mapSize);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    Mat4 proj = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                           -c.z - radius - kCasterReach, -c.z + radius);
    return proj * view;
}
}  // namespace

Batch& BatchSet::For(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material) {
    BatchKey key{mesh.get(), material.get()};
    auto it = index_.find(key);
    if (it != index_.end()) {
        Batch& b = batches_[it->second];
        if (b.items.empty()) {
            // First use this frame: hold the mesh and material while they are drawn.
            b.mesh = mesh;
            b.material = material;
        }
        return b;
    }
    index_.emplace(key, batches_.size());
    batches_.push_back(Batch{mesh, material, {}, 0});
    return batches_.back();
}

void BatchSet::Clear() {
    // Batches that went unused last frame are dropped, so dead meshes do not pile up as keys.
    bool anyEmpty = false;
    for (Batch& b : batches_) anyEmpty = anyEmpty || b.items.empty();
    if (anyEmpty) {
        std::vector<Batch> kept;
        kept.reserve(batches_.size());
        for (Batch& b : batches_)
            if (!b.items.empty()) kept.push_back(std::move(b));
        batches_ = std::move(kept);
        index_.clear();
        for (size_t i = 0; i < batches_.size(); ++i)
            index_.emplace(BatchKey{batches_[i].mesh.get(), batches_[i].material.get()}, i);
    }
    for (Batch& b : batches_) {
        b.items.clear();
        b.mesh.reset();
        b.material.reset();
    }
}

void Renderer::Impl::GatherMeshes(const FrameView& v, const Camera& camera, RenderStats& stats) {
    FrameView& view = const_cast<FrameView&>(v);
    opaque.Clear();
    transparent.Clear();
    casters.Clear();
    const RenderSettings& rs = RenderSettings::Current();

    float shadowRadius = 0.f;
    if (view.shadows) {
        int size = std::clamp(rs.shadowMapSize, 256, 8192);
        EnsureShadowMap(size);
        view.lightViewProj = ShadowMatrix(camera, view.lightDir, rs.shadowDistance, size, shadowRadius);
        view.normalOffset = 2.f * shadowRadius / float(size) * 1.5f;
    }
    Frustum eye(view.viewProj);
    Frustum light(view.lightViewProj);
    const Vec4 white{1.f};

    for (MeshRenderer* r : RenderList<MeshRenderer>::Items()) {
        const std::shared_ptr<Mesh>& mesh = r->sharedMesh();
        if (!mesh || mesh->indices().empty()) continue;
        const std::shared_ptr<Material>& mat = r->sharedMaterial() ? r->sharedMaterial() : defaultMaterial;
        const Mat4& m = r->transform().localToWorldMatrix();
        const Bounds& b = mesh->bounds();
        Vec3 c = Vec3(m * Vec4(b.center, 1.f));
        float scale = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
        float radius = glm::length(b.extents) * scale;
        bool seen = eye.Sees(c, radius);
        bool casts = view.shadows && r->castShadows && !mat->transparent() && light.Sees(c, radius);
        if (seen) {
            Batch& batch = (mat->transparent() ? transparent : opaque).For(mesh, mat);
            batch.items.emplace_back();
            Fill(batch.items.back(), m, white);
            ++stats.meshInstances;
        } else {
            ++stats.culled;
        }
        if (casts) {
            Batch& batch = casters.For(mesh, defaultMaterial);
            batch.items.emplace_back();
            Fill(batch.items.back(), m, white);
            ++stats.shadowCasters;
        }
    }

    // Cube particles draw as instanced boxes, blended so that they can fade.
    for (ParticleSystem* ps : RenderList<ParticleSystem>::Items()) {
        if (ps->settings.particleShape != ParticleShape::Cube || ps->particles().empty()) continue;
        const std::shared_ptr<Material>& mat = ps->material ? ps->material : defaultMaterial;
        Batch& batch = transparent.For(Mesh::Box(), mat);
        const ParticleSettings& s = ps->settings;
        for (const Particle& p : ps->particles()) {
            float life = Clamp01(p.age / p.lifetime);
            float size = p.size * LerpUnclamped(1.f, s.endSizeFactor, life);
            Vec3 pos = ps->WorldPosition(p);
            Quat rot =
                s.space == SimulationSpace::World ? p.rotation : ps->transform().rotation() * p.rotation;
            Mat4 m = glm::translate(Mat4(1.f), pos) * glm::mat4_cast(rot) * glm::scale(Mat4(1.f), Vec3{size});
            Vec4 col = p.color.ToVec4();
            if (s.fadeOut) col.a *= 1.f - life;
            batch.items.emplace_back();
            Fill(batch.items.back(), m, col);
        }
    }
}

void Renderer::Impl::UploadInstances() {
    size_t total = 0;
    for (BatchSet* set : {&opaque, &transparent, &casters})
        for (Batch& b : set->batches()) {
            b.offset = total * sizeof(gl::Instance);
            total += b.items.size();
        }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    size_t bytes = total * sizeof(gl::Instance);
    if (bytes > instanceCapacity) {
        instanceCapacity = std::max(bytes, instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity), nullptr, GL_STREAM_DRAW);
    } else {
        // Orphan last frame's data rather than wait for it.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes == 0) return;
    for (BatchSet* set : {&opaque, &transparent, &casters})
        for (Batch& b : set->batches())
            if (!b.items.empty())
                glBufferSubData(GL_ARRAY_BUFFER, GLintptr(b.offset),
                                GLsizeiptr(b.items.size() * sizeof(gl::Instance)), b.items.data());
}

void Renderer::Impl::DrawShadowPass(const FrameView& view, RenderStats& stats) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, shadowSize, shadowSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Thin parts (planes, flat boards) cast from both sides.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.f);
    shadow.Use();
    glUniformMatrix4fv(shadow.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(view.lightViewProj));
    for (Batch& b : casters.batches()) {
        if (b.items.empty()) continue;
        gl::BindMesh(*b.mesh, epoch);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        gl::SetInstanceAttributes(b.offset);
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(b.mesh->indices().size()), GL_UNSIGNED_INT, nullptr,
                                GLsizei(b.items.size()));
        ++stats.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::Impl::BindTexture(const std::shared_ptr<Texture>& texture, int unit) {
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    if (texture)
        gl::TextureName(*texture, epoch);
    else
        glBindTexture(GL_TEXTURE_2D, whiteTexture);
}

void Renderer::Impl::DrawBatches(BatchSet& set, const FrameView& view, RenderStats& stats) {
    const RenderSettings& rs = RenderSettings::Current();
    mesh.Use();
    glUniformMatrix4fv(mesh.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(view.viewProj));
    glUniformMatrix4fv(mesh.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(view.lightViewProj));
    glUniform1f(mesh.Uniform("uNormalOffset"), view.normalOffset);
    glUniform1i(mesh.Uniform("uTexture"), 0);
    glUniform1i(mesh.Uniform("uShadowMap"), 1);
    glUniform1i(mesh.Uniform("uShadows"), view.shadows ? 1 : 0);
    glUniform1f(mesh.Uniform("uShadowStrength"), Clamp01(rs.shadowStrength));
    glUniform3fv(mesh.Uniform("uLightDir"), 1, glm::value_ptr(view.lightDir));
    glUniform3fv(mesh.Uniform("uLightColor"), 1, glm::value_ptr(view.lightColor));
    glUniform3f(mesh.Uniform("uAmbient"), rs.ambientLight.r, rs.ambientLight.g, rs.ambientLight.b);
    glUniform3fv(mesh.Uniform("uCameraPos"), 1, glm::value_ptr(view.cameraPos));
    glUniform1i(mesh.Uniform("uFog"), rs.fog ? 1 : 0);
    glUniform2f(mesh.Uniform("uFogRange"), rs.fogStart, rs.fogEnd);
    glUniform3f(mesh.Uniform("uFogColor"), rs.fogColor.r, rs.fogColor.g, rs.fogColor.b);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, view.shadows ? shadowMap : 0);

    const Material* current = nullptr;
    for (Batch& b : set.batches()) {
        if (b.items.empty()) continue;
        const Material& m = *b.material;
        if (&m != current) {
            current = &m;
            Color c = m.color();
            glUniform4f(mesh.Uniform("uColor"), c.r, c.g, c.b, c.a);
            glUniform2f(mesh.Uniform("uUvScale"), m.textureScale().x, m.textureScale().y);
            // Offsets wrap, so a belt scrolled for hours keeps its precision.
            Vec2 o = m.textureOffset();
            glUniform2f(mesh.Uniform("uUvOffset"), o.x - std::floor(o.x), o.y - std::floor(o.y));
            glUniform1i(mesh.Uniform("uLit"), m.lit() ? 1 : 0);
            BindTexture(m.texture(), 0);
        }
        gl::BindMesh(*b.mesh, epoch);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        gl::SetInstanceAttributes(b.offset);
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(b.mesh->indices().size()), GL_UNSIGNED_INT, nullptr,
                                GLsizei(b.items.size()));
        ++stats.drawCalls;
    }
}

}  // namespace engine
