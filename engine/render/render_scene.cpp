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
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) out.rows[r * 4 + c] = model[c][r];
    out.color[0] = color.r;
    out.color[1] = color.g;
    out.color[2] = color.b;
    out.color[3] = color.a;
}

// Where shadows are computed this frame: the light's rotation, the part of light space that the
// shadowed slice of the view covers, and the shadow map's projection.
struct ShadowVolume {
    Mat4 lightView{1.f};
    Vec3 min{0.f}, max{0.f};  // light space box of the shadowed view slice
    Mat4 viewProj{1.f};
    float texel = 0.f;  // world size of one shadow map texel
    // Can a caster with this bounding sphere shade anything in the slice?
    bool Casts(Vec3 worldCentre, float r) const {
        Vec3 c = Vec3(lightView * Vec4(worldCentre, 1.f));
        // Light view looks down -z: larger z is nearer the light.
        return c.x + r >= min.x && c.x - r <= max.x && c.y + r >= min.y && c.y - r <= max.y &&
               c.z + r >= min.z && c.z - r <= max.z + kCasterReach;
    }
};

// The map covers a sphere around the shadowed slice of the view, snapped to whole texels so that
// shadows do not shimmer as the camera moves; casters are culled against the slice's tighter box.
ShadowVolume MakeShadowVolume(const Camera& cam, Vec3 lightDir, float distance, int mapSize) {
    ShadowVolume v;
    const Transform& t = cam.transform();
    float nearD = cam.nearClip, farD = std::max(std::min(distance, cam.farClip), nearD + 0.01f);
    float tanHalf = std::tan(glm::radians(cam.fieldOfView) * 0.5f);
    Vec3 fwd = t.forward(), right = t.right(), up = t.up(), pos = t.position();
    Vec3 upHint = std::fabs(lightDir.y) > 0.99f ? Vec3{0.f, 0.f, 1.f} : Vec3{0.f, 1.f, 0.f};
    v.lightView = glm::lookAt(Vec3{0.f}, lightDir, upHint);

    Vec3 centre = pos + fwd * ((nearD + farD) * 0.5f);
    float radius = 0.f;
    v.min = Vec3{1e30f};
    v.max = Vec3{-1e30f};
    for (float d : {nearD, farD}) {
        float h = tanHalf * d, w = h * cam.aspect();
        for (float sx : {-1.f, 1.f})
            for (float sy : {-1.f, 1.f}) {
                Vec3 corner = pos + fwd * d + right * (w * sx) + up * (h * sy);
                radius = std::max(radius, glm::length(corner - centre));
                Vec3 l = Vec3(v.lightView * Vec4(corner, 1.f));
                v.min = glm::min(v.min, l);
                v.max = glm::max(v.max, l);
            }
    }
    Vec3 c = Vec3(v.lightView * Vec4(centre, 1.f));
    v.texel = 2.f * radius / float(mapSize);
    c.x = std::floor(c.x / v.texel) * v.texel;
    c.y = std::floor(c.y / v.texel) * v.texel;
    Mat4 proj = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                           -c.z - radius - kCasterReach, -c.z + radius);
    v.viewProj = proj * v.lightView;
    return v;
}
}  // namespace

Batch& BatchSet::For(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material) {
    BatchKey key{mesh.get(), material.get()};
    auto it = index_.find(key);
    Batch* b;
    if (it != index_.end()) {
        b = &batches_[it->second];
    } else {
        index_.emplace(key, batches_.size());
        batches_.emplace_back();
        b = &batches_.back();
    }
    if (!b->used) {
        // First use this frame: hold the mesh and material while they are drawn.
        b->used = true;
        b->mesh = mesh;
        b->material = material;
        gl::FaceGroupsOf(*mesh);
        b->groups = mesh->faceGroups;
        b->items.resize(b->groups->groups.size());
        b->offsets.resize(b->groups->groups.size());
    }
    return *b;
}

void BatchSet::Clear() {
    // Batches that went unused last frame are dropped, so dead meshes do not pile up as keys.
    bool anyUnused = false;
    for (Batch& b : batches_) anyUnused = anyUnused || !b.used;
    if (anyUnused) {
        std::vector<Batch> kept;
        kept.reserve(batches_.size());
        for (Batch& b : batches_)
            if (b.used) kept.push_back(std::move(b));
        batches_ = std::move(kept);
        index_.clear();
        for (size_t i = 0; i < batches_.size(); ++i)
            index_.emplace(BatchKey{batches_[i].mesh.get(), batches_[i].material.get()}, i);
    }
    for (Batch& b : batches_) {
        for (auto& list : b.items) list.clear();
        b.used = false;
        b.mesh.reset();
        b.material.reset();
        b.groups.reset();
    }
}

namespace {
// Inverse of an affine matrix (rotation, scale, translation), cheaper than a general inverse.
Mat4 AffineInverse(const Mat4& m) {
    glm::mat3 r = glm::inverse(glm::mat3(m));
    Mat4 out(r);
    out[3] = Vec4(-(r * Vec3(m[3])), 1.f);
    return out;
}
}  // namespace

void Renderer::Impl::GatherMeshes(const FrameView& v, const Camera& camera, RenderStats& stats) {
    FrameView& view = const_cast<FrameView&>(v);
    opaque.Clear();
    transparent.Clear();
    casters.Clear();
    const RenderSettings& rs = RenderSettings::Current();

    ShadowVolume volume;
    if (view.shadows) {
        int size = std::clamp(rs.shadowMapSize, 256, 8192);
        EnsureShadowMap(size);
        volume = MakeShadowVolume(camera, view.lightDir, rs.shadowDistance, size);
        view.lightViewProj = volume.viewProj;
        view.normalOffset = volume.texel * 1.5f;
    }
    Frustum eye(view.viewProj);
    const Vec4 white{1.f};
    const Vec3 towardsLight = -view.lightDir;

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
        bool casts = view.shadows && r->castShadows && !mat->transparent() && volume.Casts(c, radius);
        if (!seen) ++stats.culled;
        if (!seen && !casts) continue;
        Mat4 inv = AffineInverse(m);
        gl::Instance inst;
        Fill(inst, m, white);
        if (seen) {
            Batch& batch = (mat->transparent() ? transparent : opaque).For(mesh, mat);
            Vec3 eyeLocal = Vec3(inv * Vec4(view.cameraPos, 1.f));
            const auto& groups = batch.groups->groups;
            for (size_t g = 0; g < groups.size(); ++g)
                if (FacesPoint(groups[g], eyeLocal)) batch.items[g].push_back(inst);
            ++stats.meshInstances;
        }
        if (casts) {
            Batch& batch = casters.For(mesh, defaultMaterial);
            Vec3 lightLocal = glm::mat3(inv) * towardsLight;
            const auto& groups = batch.groups->groups;
            for (size_t g = 0; g < groups.size(); ++g)
                if (FacesDirection(groups[g], lightLocal)) batch.items[g].push_back(inst);
            ++stats.shadowCasters;
        }
    }

    // Cube particles draw as instanced boxes, blended so that they can fade.
    for (ParticleSystem* ps : RenderList<ParticleSystem>::Items()) {
        if (ps->settings.particleShape != ParticleShape::Cube || ps->particles().empty()) continue;
        const std::shared_ptr<Material>& mat = ps->material ? ps->material : defaultMaterial;
        Batch& batch = transparent.For(Mesh::Box(), mat);
        const ParticleSettings& s = ps->settings;
        // Blended cubes are drawn whole: their groups all get every particle.
        for (const Particle& p : ps->particles()) {
            float life = Clamp01(p.age / p.lifetime);
            float size = p.size * LerpUnclamped(1.f, s.endSizeFactor, life);
            Vec3 pos = ps->WorldPosition(p);
            Quat rot =
                s.space == SimulationSpace::World ? p.rotation : ps->transform().rotation() * p.rotation;
            Mat4 m = glm::translate(Mat4(1.f), pos) * glm::mat4_cast(rot) * glm::scale(Mat4(1.f), Vec3{size});
            Vec4 col = p.color.ToVec4();
            if (s.fadeOut) col.a *= 1.f - life;
            gl::Instance inst;
            Fill(inst, m, col);
            Vec3 eyeLocal = Vec3(AffineInverse(m) * Vec4(view.cameraPos, 1.f));
            const auto& groups = batch.groups->groups;
            for (size_t g = 0; g < groups.size(); ++g)
                if (FacesPoint(groups[g], eyeLocal)) batch.items[g].push_back(inst);
        }
    }
}

void Renderer::Impl::UploadInstances() {
    size_t total = 0;
    for (BatchSet* set : {&opaque, &transparent, &casters})
        for (Batch& b : set->batches())
            for (size_t g = 0; g < b.items.size(); ++g) {
                b.offsets[g] = total;
                total += b.items[g].size();
            }
    glBindBuffer(GL_TEXTURE_BUFFER, instanceBuffer);
    size_t bytes = std::max<size_t>(total, 1) * sizeof(gl::Instance);
    // A fresh store each frame (orphaning) rather than waiting for last frame's draws.
    if (bytes > instanceCapacity) instanceCapacity = std::max(bytes, instanceCapacity * 2);
    glBufferData(GL_TEXTURE_BUFFER, GLsizeiptr(instanceCapacity), nullptr, GL_STREAM_DRAW);
    for (BatchSet* set : {&opaque, &transparent, &casters})
        for (Batch& b : set->batches())
            for (size_t g = 0; g < b.items.size(); ++g)
                if (!b.items[g].empty())
                    glBufferSubData(GL_TEXTURE_BUFFER, GLintptr(b.offsets[g] * sizeof(gl::Instance)),
                                    GLsizeiptr(b.items[g].size() * sizeof(gl::Instance)), b.items[g].data());
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_BUFFER, instanceTexture);
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, instanceBuffer);
    glActiveTexture(GL_TEXTURE0);
}

void Renderer::Impl::DrawGroups(Batch& b, GLint baseUniform, RenderStats& stats) {
    gl::BindMesh(*b.mesh, epoch);
    const auto& groups = b.groups->groups;
    for (size_t g = 0; g < groups.size(); ++g) {
        if (b.items[g].empty()) continue;
        // Instances past what the buffer texture can address are dropped rather than drawn wrong.
        size_t first = b.offsets[g], count = b.items[g].size();
        if ((first + count) * gl::kTexelsPerInstance > maxInstanceTexels) {
            if (first * gl::kTexelsPerInstance >= maxInstanceTexels) continue;
            count = maxInstanceTexels / gl::kTexelsPerInstance - first;
        }
        stats.drawCalls += gl::DrawGroup(*b.mesh, groups[g], int(first), int(count), baseUniform);
    }
}

void Renderer::Impl::DrawShadowPass(const FrameView& view, RenderStats& stats) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, shadowSize, shadowSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Only faces towards the light cast; the light's view keeps the mesh winding unmirrored.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.f);
    shadow.Use();
    glUniformMatrix4fv(shadow.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(view.lightViewProj));
    glUniform1i(shadow.Uniform("uInstances"), 2);
    GLint base = shadow.Uniform("uInstanceBase");
    for (Batch& b : casters.batches())
        if (b.used) DrawGroups(b, base, stats);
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
    glUniform1i(mesh.Uniform("uInstances"), 2);
    GLint base = mesh.Uniform("uInstanceBase");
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
        if (!b.used) continue;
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
        DrawGroups(b, base, stats);
    }
}

}  // namespace engine
