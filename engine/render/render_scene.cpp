// The mesh passes: gathering renderers into instanced batches, the shadow map, the lit pass.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer_impl.h"
#include "engine/render/shaders.h"

namespace engine {

namespace {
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

}  // namespace

void FillInstance(gl::Instance& out, const Mat4& model, const Vec4& color) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) out.rows[r * 4 + c] = model[c][r];
    out.color[0] = color.r;
    out.color[1] = color.g;
    out.color[2] = color.b;
    out.color[3] = color.a;
}

namespace {
// Fog per vertex overstates the distance inside a face by at most edge^2 / (8 * distance): for
// pieces up to this radius, under 0.3 m where fog begins, less than a colour step.
constexpr float kVertexFogRadius = 4.f;
}  // namespace

Batch& BatchSet::For(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                     bool mirrored) {
    BatchKey key{mesh.get(), material.get(), mirrored};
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
        b->mirrored = mirrored;
        b->mesh = mesh;
        b->material = material;
        gl::FaceGroupsOf(*mesh);
        b->groups = mesh->faceGroups;
        b->items.resize(b->groups->groups.size());
        b->offsets.resize(b->groups->groups.size());
    }
    return *b;
}

void BatchSet::SortSmallFirst() {
    std::stable_sort(batches_.begin(), batches_.end(),
                     [](const Batch& a, const Batch& b) { return a.largest < b.largest; });
    index_.clear();
    for (size_t i = 0; i < batches_.size(); ++i)
        index_.emplace(BatchKey{batches_[i].mesh.get(), batches_[i].material.get(), batches_[i].mirrored}, i);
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
            index_.emplace(BatchKey{batches_[i].mesh.get(), batches_[i].material.get(), batches_[i].mirrored},
                           i);
    }
    for (Batch& b : batches_) {
        for (auto& list : b.items) list.clear();
        b.used = false;
        b.largest = 0.f;
        b.mesh.reset();
        b.material.reset();
        b.groups.reset();
    }
}

namespace {
// The inverse of a placement's rotation and scale, and whether it turns the mesh inside out (an odd
// number of negative scales): one set of cross products for both.
struct Inverted {
    glm::mat3 linear;
    Vec3 translation;
    bool mirrored;
    Vec3 ToLocal(Vec3 world) const { return linear * (world - translation); }
};
Inverted Invert(const Mat4& m) {
    const Vec3 a(m[0]), b(m[1]), c(m[2]);
    const Vec3 r0 = glm::cross(b, c), r1 = glm::cross(c, a), r2 = glm::cross(a, b);
    const float det = glm::dot(a, r0);
    return {glm::transpose(glm::mat3(r0, r1, r2)) / det, Vec3(m[3]), det < 0.f};
}

// A mesh at an object's placement: its bounding sphere in the world.
struct Placed {
    const Mat4& m;
    Vec3 centre;
    float radius;
};
Placed Place(const Mat4& m, const Mesh& mesh) {
    const Bounds& b = mesh.bounds();
    float scale = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
    return {m, Vec3(m * Vec4(b.center, 1.f)), glm::length(b.extents) * scale};
}

// Adds the instance to the groups of the batch that face the camera (in the mesh's own space).
void AddSeen(Batch& batch, const gl::Instance& inst, Vec3 eyeLocal) {
    const auto& groups = batch.groups->groups;
    for (size_t g = 0; g < groups.size(); ++g)
        if (FacesPoint(groups[g], eyeLocal)) batch.items[g].push_back(inst);
}
}  // namespace

void Renderer::Impl::GatherMeshes(const FrameView& v, const Camera& camera, RenderStats& stats) {
    FrameView& view = const_cast<FrameView&>(v);
    opaque.Clear();
    transparent.Clear();
    silhouetted.Clear();
    MarkSilhouetted();
    Frustum eye(view.viewProj);
    const Vec4 white{1.f};

    // Where everything is and whether the view sees it first: the shadowed volume is fitted to
    // what the view shows that takes shadows.
    placed.clear();
    Vec3 receiversMin{1e30f}, receiversMax{-1e30f};
    for (MeshRenderer* r : RenderList<MeshRenderer>::Items()) {
        const std::shared_ptr<Mesh>& mesh = r->sharedMesh();
        if (!mesh || mesh->indices().empty()) continue;
        const Mat4& m = DrawnPlacement(*r);
        Placed p = Place(m, *mesh);
        bool seen = eye.Sees(p.centre, p.radius);
        placed.push_back({r, &m, p.centre, p.radius, seen});
        const std::shared_ptr<Material>& mat = r->sharedMaterial() ? r->sharedMaterial() : defaultMaterial;
        if (seen && mat->lit()) {
            const Bounds world = mesh->bounds().Transformed(m);
            receiversMin = glm::min(receiversMin, world.Min());
            receiversMax = glm::max(receiversMax, world.Max());
        }
    }
    if (view.shadows)
        BeginShadows(view, camera, Bounds::FromMinMax(receiversMin, receiversMax));
    else
        stillVolume.valid = false;  // switched back on, everything is drawn afresh

    for (const PlacedRenderer& pr : placed) {
        MeshRenderer* r = pr.renderer;
        const std::shared_ptr<Mesh>& mesh = r->sharedMesh();
        const std::shared_ptr<Material>& mat = r->sharedMaterial() ? r->sharedMaterial() : defaultMaterial;
        Placed p{*pr.placement, pr.centre, pr.radius};
        bool seen = pr.seen;
        bool casts =
            view.shadows && r->castShadows && !mat->transparent() && CastsIntoMap(p.centre, p.radius);
        if (!seen) ++stats.culled;
        if (!seen && !casts) continue;
        const Inverted inv = Invert(p.m);
        const bool mirrored = inv.mirrored;
        gl::Instance inst;
        bool silhouette = r->silhouetteRecord.frame == frameSerial && !mat->transparent();
        // Only the silhouette's flat pass reads the instance colour of an opaque mesh.
        FillInstance(inst, p.m, silhouette ? r->silhouetteRecord.color.ToVec4() : white);
        if (seen) {
            Batch& batch = (mat->transparent() ? transparent
                            : silhouette       ? silhouetted
                                               : opaque)
                               .For(mesh, mat, mirrored);
            AddSeen(batch, inst, inv.ToLocal(view.cameraPos));
            batch.largest = std::max(batch.largest, p.radius);
            ++stats.meshInstances;
        }
        if (casts)
            AddCaster(*r, mesh, inst, inv.linear * -view.lightDir, mirrored, p.centre, p.radius, stats);
    }
    if (view.shadows) EndCasters();

    // Outlines draw the shell of their renderer's mesh and cast no shadow.
    for (Outline* o : RenderList<Outline>::Items()) {
        MeshRenderer* r = o->GetComponent<MeshRenderer>();
        if (!r || !r->isActiveAndEnabled() || !r->sharedMesh() || r->sharedMesh()->indices().empty())
            continue;
        const std::shared_ptr<Mesh>& hull = o->HullFor(r->sharedMesh());
        const std::shared_ptr<Material>& mat = o->material();
        Placed p = Place(DrawnPlacement(*r), *hull);
        if (!eye.Sees(p.centre, p.radius)) {
            ++stats.culled;
            continue;
        }
        const Inverted inv = Invert(p.m);
        gl::Instance inst;
        FillInstance(inst, p.m, white);
        Batch& batch = (mat->transparent() ? transparent : opaque).For(hull, mat, inv.mirrored);
        AddSeen(batch, inst, inv.ToLocal(view.cameraPos));
        batch.largest = std::max(batch.largest, p.radius);
        ++stats.meshInstances;
    }

    opaque.SortSmallFirst();

    // Cube particles draw as instanced boxes, blended so that they can fade.
    for (ParticleSystem* ps : RenderList<ParticleSystem>::Items()) {
        if (ps->settings.particleShape != ParticleShape::Cube || ps->particles().empty()) continue;
        const std::shared_ptr<Material>& mat = ps->material ? ps->material : defaultMaterial;
        Batch& batch = transparent.For(Mesh::Box(), mat, false);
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
            FillInstance(inst, m, col);
            AddSeen(batch, inst, Invert(m).ToLocal(view.cameraPos));
            batch.largest = std::max(batch.largest, size * 0.87f);
        }
    }
}

void Renderer::Impl::UploadInstances() {
    size_t total = 0;
    for (BatchSet* set :
         {&opaque, &transparent, &silhouetted, &stillCasters, &movingCasters, &settledCasters})
        for (Batch& b : set->batches())
            for (size_t g = 0; g < b.items.size(); ++g) {
                b.offsets[g] = total;
                total += b.items[g].size();
            }
    auto* out = static_cast<gl::Instance*>(instances.Begin(total * sizeof(gl::Instance)));
    for (BatchSet* set :
         {&opaque, &transparent, &silhouetted, &stillCasters, &movingCasters, &settledCasters})
        for (Batch& b : set->batches())
            for (size_t g = 0; g < b.items.size(); ++g)
                std::copy(b.items[g].begin(), b.items[g].end(), out + b.offsets[g]);
    instances.Finish();
}

void Renderer::Impl::DrawGroups(Batch& b, GLint baseUniform, RenderStats& stats, bool flushAlong) {
    size_t most = 0;
    for (const auto& list : b.items) most = std::max(most, list.size());
    gl::BindMesh(*b.mesh, epoch, int(std::min<size_t>(most, size_t(gl::kMaxCopies))));
    const auto& groups = b.groups->groups;
    for (size_t g = 0; g < groups.size(); ++g) {
        if (b.items[g].empty()) continue;
        // Instances past what the buffer texture can address are dropped rather than drawn wrong.
        size_t first = b.offsets[g], count = b.items[g].size();
        if ((first + count) * gl::kTexelsPerInstance > instances.maxTexels()) {
            if (first * gl::kTexelsPerInstance >= instances.maxTexels()) continue;
            count = instances.maxTexels() / gl::kTexelsPerInstance - first;
        }
        stats.drawCalls += gl::DrawGroup(*b.mesh, groups[g], int(first), int(count), baseUniform);
        // A software rasteriser starts on what it has been sent at a flush and goes on while the rest
        // is sent; without one it rasterises only after the last draw of the frame.
        if (!flushAlong) continue;
        unflushedTriangles += count * groups[g].count / 3;
        if (unflushedTriangles >= kFlushTriangles) {
            glFlush();
            unflushedTriangles = 0;
        }
    }
}

void Renderer::Impl::BindTexture(const std::shared_ptr<Texture>& texture, int unit) {
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    if (texture)
        gl::TextureName(*texture, epoch);
    else
        glBindTexture(GL_TEXTURE_2D, whiteTexture);
}

void Renderer::Impl::DrawBatches(BatchSet& set, const FrameView& view, bool instanceColors,
                                 RenderStats& stats) {
    const RenderSettings& rs = RenderSettings::Current();
    unsigned frameVariant = view.shadows ? shaders::kShadows : 0u;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, !view.shadows     ? 0
                                 : movingCount > 0 ? combinedMap.texture
                                                   : stillMap.texture);

    gl::Program* program = nullptr;
    GLint base = -1;
    // Uniforms belong to a program: a switch sets the frame's again and the material's afresh.
    auto use = [&](gl::Program& p) {
        program = &p;
        p.Use();
        glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(view.viewProj));
        glUniformMatrix4fv(p.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(view.lightViewProj));
        glUniform1f(p.Uniform("uNormalOffset"), view.normalOffset);
        glUniform1i(p.Uniform("uTexture"), 0);
        glUniform1i(p.Uniform("uShadowMap"), 1);
        glUniform1i(p.Uniform("uInstanceColors"), instanceColors ? 1 : 0);
        glUniform1i(p.Uniform("uInstances"), 2);
        base = p.Uniform("uInstanceBase");
        glUniform1f(p.Uniform("uShadowStrength"), Clamp01(rs.shadowStrength));
        glUniform3fv(p.Uniform("uLightDir"), 1, glm::value_ptr(view.lightDir));
        glUniform3fv(p.Uniform("uLightColor"), 1, glm::value_ptr(view.lightColor));
        glUniform3f(p.Uniform("uAmbient"), rs.ambientLight.r, rs.ambientLight.g, rs.ambientLight.b);
        glUniform3fv(p.Uniform("uCameraPos"), 1, glm::value_ptr(view.cameraPos));
        glUniform2fv(p.Uniform("uFogLine"), 1, glm::value_ptr(FogLine(rs)));
        glUniform3f(p.Uniform("uFogColor"), rs.fogColor.r, rs.fogColor.g, rs.fogColor.b);
    };

    const Material* current = nullptr;
    for (Batch& b : set.batches()) {
        if (!b.used) continue;
        const Material& m = *b.material;
        // Unlit surfaces take no shadow either.
        unsigned variant = m.lit() ? shaders::kLit | frameVariant : 0;
        if (m.texture()) variant |= shaders::kTextured;
        if (m.lit() && b.groups->flatNormals) variant |= shaders::kVertexLight;
        if (!rs.fog || b.largest <= kVertexFogRadius) variant |= shaders::kVertexFog;
        if (!instanceColors && b.groups->whiteColors) variant |= shaders::kWhiteVertices;
        gl::Program& p = MeshProgram(variant);
        if (&p != program) {
            use(p);
            current = nullptr;
        }
        if (&m != current) {
            current = &m;
            Color c = m.color();
            glUniform4f(p.Uniform("uColor"), c.r, c.g, c.b, c.a);
            glUniform2f(p.Uniform("uUvScale"), m.textureScale().x, m.textureScale().y);
            // Offsets wrap, so a belt scrolled for hours keeps its precision.
            Vec2 o = m.textureOffset();
            glUniform2f(p.Uniform("uUvOffset"), o.x - std::floor(o.x), o.y - std::floor(o.y));
            BindTexture(m.texture(), 0);
        }
        glFrontFace(b.mirrored ? GL_CCW : GL_CW);
        DrawGroups(b, base, stats);
    }
}

}  // namespace engine
