// Shadows of the directional light. Casters that keep still are drawn into a map of their own only
// when something about them changes, so a yard of thousands of still pieces costs nothing per
// frame; whatever moves is drawn every frame over a copy of that map, and the lit pass reads the
// copy while anything moves.
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer_impl.h"
#include "engine/render/shadow_fit.h"

namespace engine {

namespace {
// Casters this far beyond the shadowed volume, towards the light, still cast into it.
constexpr float kCasterReach = 100.f;
// The still map covers this much more than the view needs, so the camera can move a while
// before it has to be drawn again.
constexpr float kMargin = 1.25f;
// Half the side of the smallest volume the still map covers.
constexpr float kMinHalfSize = 1.f;
// The still map keeps its size while what it is fitted to is between kShrink of that and all of
// it, and takes kHeadroom more than it needs when it has to change: a piece sinking out of sight
// below the ground stretches the fit by up to a fifth.
constexpr float kShrink = 0.75f;
constexpr float kHeadroom = 1.25f;
// A caster counts as still after this many frames without moving.
constexpr int kStillFrames = 10;
// Casters settling or leaving redraw the still map at most this often; moving casters are in the
// moving map meanwhile, so only a left-behind shadow can linger that long.
constexpr int kStillRedrawFrames = 15;

// Adds the caster to the groups of the batch that face the light (in the mesh's own space): only
// those cast.
void AddFacingLight(Batch& batch, const gl::Instance& inst, Vec3 towardsLightLocal) {
    const auto& groups = batch.groups->groups;
    for (size_t g = 0; g < groups.size(); ++g)
        if (FacesDirection(groups[g], towardsLightLocal)) batch.items[g].push_back(inst);
}

uint64_t CasterKey(const MeshRenderer& r, const Mesh& mesh) {
    uint64_t k = r.transform().version() * 0x9E3779B97F4A7C15ull;
    k ^= uint64_t(reinterpret_cast<uintptr_t>(&mesh)) + 0x632BE59BD9B4E019ull + (k << 6) + (k >> 2);
    k ^= mesh.revision() * 0xD6E8FEB86659FD93ull;
    return k;
}
}  // namespace

void Renderer::Impl::BeginShadows(FrameView& view, const Camera& cam, const Bounds& receivers) {
    const RenderSettings& rs = RenderSettings::Current();
    int size = std::clamp(rs.shadowMapSize, 256, 8192);
    EnsureShadowMap(stillMap, size);
    if (combinedMap.size != size) combinedStale = true;
    EnsureShadowMap(combinedMap, size);
    stillCasters.Clear();
    movingCasters.Clear();
    settledCasters.Clear();
    stillCandidates.clear();
    stillInMap = 0;
    movingCount = settledCount = 0;
    movingMin = settledMin = Vec2{1e30f};
    movingMax = settledMax = Vec2{-1e30f};
    drawStill = false;
    ++framesSinceStill;

    // The slice of the view that gets shadows, cut down to the box around what the view shows
    // that takes them: the map's texels go only where a shadow can be seen.
    const Transform& t = cam.transform();
    float nearD = cam.nearClip, farD = std::max(std::min(rs.shadowDistance, cam.farClip), nearD + 0.01f);
    float tanHalf = std::tan(glm::radians(cam.fieldOfView) * 0.5f);
    Vec3 fwd = t.forward(), right = t.right(), up = t.up(), pos = t.position();
    Vec3 corners[8];
    int n = 0;
    for (float d : {nearD, farD}) {
        float h = tanHalf * d, w = h * cam.aspect();
        for (float sy : {-1.f, 1.f})
            for (float sx : {-1.f, 1.f}) corners[n++] = pos + fwd * d + right * (w * sx) + up * (h * sy);
    }
    Vec3 upHint = std::fabs(view.lightDir.y) > 0.99f ? Vec3{0.f, 0.f, 1.f} : Vec3{0.f, 1.f, 0.f};
    Mat4 lightView = glm::lookAt(Vec3{0.f}, view.lightDir, upHint);
    LightBox fit;
    if (receivers.extents.x >= 0.f) fit = FitSliceToReceivers(corners, receivers, lightView);
    if (fit.empty())
        for (const Vec3& c : corners) fit.Add(Vec3(lightView * Vec4(c, 1.f)));
    Vec3 middle = (fit.min + fit.max) * 0.5f;
    // Square texels.
    float half = std::max({(fit.max.x - fit.min.x) * 0.5f, (fit.max.y - fit.min.y) * 0.5f, kMinHalfSize});
    float depth = (fit.max.z - fit.min.z) * 0.5f;

    StillVolume& v = stillVolume;
    bool sameLight = v.valid && v.size == size && glm::length(v.lightDir - view.lightDir) < 1e-4f;
    // What the view shows changes a little all the time: a map drawn afresh at another size would
    // move every still shadow's stair-steps, so the size stays while it is near enough.
    bool sameSize = sameLight && half <= v.fitted && half >= v.fitted * kShrink;
    if (sameSize) half = v.fitted;
    bool keep = sameSize && std::fabs(middle.x - v.centre.x) + half <= v.radius &&
                std::fabs(middle.y - v.centre.y) + half <= v.radius &&
                std::fabs(middle.z - v.centre.z) + depth <= v.depth;
    if (!keep) {
        v.valid = true;
        v.size = size;
        v.lightDir = view.lightDir;
        if (!sameSize) half *= kHeadroom;
        v.fitted = half;
        v.radius = half * kMargin;
        v.depth = depth + half * (kMargin - 1.f);
        v.lightView = lightView;
        Vec3 c = middle;
        // Whole texels, so that a redrawn map lines up with the last one and nothing shimmers.
        float texel = 2.f * v.radius / float(size);
        c.x = std::floor(c.x / texel) * texel;
        c.y = std::floor(c.y / texel) * texel;
        v.centre = c;
        Mat4 proj = glm::ortho(c.x - v.radius, c.x + v.radius, c.y - v.radius, c.y + v.radius,
                               -c.z - v.depth - kCasterReach, -c.z + v.depth);
        v.viewProj = proj * v.lightView;
        drawStill = true;
    }
    view.lightViewProj = v.viewProj;
    view.normalOffset = 2.f * v.radius / float(size) * 1.5f;
}

bool Renderer::Impl::CastsIntoMap(Vec3 worldCentre, float r) const {
    const StillVolume& v = stillVolume;
    Vec3 c = Vec3(v.lightView * Vec4(worldCentre, 1.f)) - v.centre;
    // Light view looks down -z: larger z is nearer the light.
    return std::fabs(c.x) <= v.radius + r && std::fabs(c.y) <= v.radius + r && c.z + r >= -v.depth &&
           c.z - r <= v.depth + kCasterReach;
}

void Renderer::Impl::AddCaster(MeshRenderer& r, const std::shared_ptr<Mesh>& mesh, const gl::Instance& inst,
                               Vec3 towardsLightLocal, bool mirrored, Vec3 worldCentre, float radius,
                               RenderStats& stats) {
    ShadowRecord& rec = r.shadowRecord;
    uint64_t key = CasterKey(r, *mesh);
    if (!rec.seen) {
        // New casters are taken as still: a yard that was just built goes into the map at once.
        rec.seen = true;
        rec.key = key;
        rec.stillFrames = kStillFrames;
    } else if (rec.key != key) {
        rec.key = key;
        rec.stillFrames = 0;
    } else if (rec.stillFrames < kStillFrames) {
        ++rec.stillFrames;
    }
    bool still = rec.stillFrames >= kStillFrames;
    bool inMap = rec.serial == stillSerial && stillSerial != 0 && rec.mapKey == key;
    if (inMap) ++stillInMap;
    if (still) {
        stillCandidates.push_back({&r, inst, towardsLightLocal, mirrored});
        if (!inMap) stillWanted = true;  // settled since the map was drawn
    }
    if (!inMap) {
        AddFacingLight((still ? settledCasters : movingCasters).For(mesh, defaultMaterial, mirrored), inst,
                       towardsLightLocal);
        ++(still ? settledCount : movingCount);
        // Along the light a caster's shadow keeps its light-space x and y: it falls inside this.
        Vec2 c = Vec2(Vec3(stillVolume.lightView * Vec4(worldCentre, 1.f)) - stillVolume.centre);
        Vec2& lo = still ? settledMin : movingMin;
        Vec2& hi = still ? settledMax : movingMax;
        lo = glm::min(lo, c - radius);
        hi = glm::max(hi, c + radius);
    }
    ++stats.shadowCasters;
}

void Renderer::Impl::EndCasters() {
    // Casters the map holds that moved, went away or were switched off leave a shadow behind.
    if (stillInMap < stillHeld) stillWanted = true;
    if (stillWanted && framesSinceStill >= kStillRedrawFrames) drawStill = true;
    if (drawStill) {
        ++stillSerial;
        for (const StillCandidate& c : stillCandidates) {
            ShadowRecord& rec = c.renderer->shadowRecord;
            rec.serial = stillSerial;
            rec.mapKey = rec.key;
            AddFacingLight(stillCasters.For(c.renderer->sharedMesh(), defaultMaterial, c.mirrored),
                           c.instance, c.towardsLight);
        }
        stillHeld = int(stillCandidates.size());
        stillWanted = false;
        framesSinceStill = 0;
        // Everything still is in the map now; only what moves is drawn as moving.
        settledCasters.Clear();
    } else {
        movingCount += settledCount;
        movingMin = glm::min(movingMin, settledMin);
        movingMax = glm::max(movingMax, settledMax);
    }
}

Renderer::Impl::TexelRect Renderer::Impl::MovingTexels() const {
    const StillVolume& v = stillVolume;
    if (movingMax.x < movingMin.x) return {};
    // Two texels more on each side for the filtered lookups.
    float perUnit = float(combinedMap.size) / (2.f * v.radius);
    auto texel = [&](float x, float pad) {
        return std::clamp(int(std::floor((x + v.radius) * perUnit + pad)), 0, combinedMap.size);
    };
    return {texel(movingMin.x, -2.f), texel(movingMin.y, -2.f), texel(movingMax.x, 3.f),
            texel(movingMax.y, 3.f)};
}

void Renderer::Impl::DrawShadowPass(const FrameView& view, RenderStats& stats, bool moving) {
    auto drawInto = [&](ShadowTarget& target, BatchSet& set) {
        glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
        glViewport(0, 0, target.size, target.size);
        glDepthMask(GL_TRUE);
        for (Batch& b : set.batches())
            if (b.used) {
                glFrontFace(b.mirrored ? GL_CW : GL_CCW);
                // Flushed whole once drawn: a shadow map sent in parts costs the sending thread
                // more than the rasteriser wins by starting early.
                DrawGroups(b, shadow.Uniform("uInstanceBase"), stats, false);
            }
    };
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
    if (drawStill) {
        stats.stillShadowsDrawn = true;
        glBindFramebuffer(GL_FRAMEBUFFER, stillMap.fbo);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        drawInto(stillMap, stillCasters);
    }
    if (moving && movingCount > 0) {
        TexelRect now = MovingTexels();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, stillMap.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, combinedMap.fbo);
        int n = combinedMap.size;
        if (combinedStale || combinedSerial != stillSerial) {
            glBlitFramebuffer(0, 0, n, n, 0, 0, n, n, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
            combinedStale = false;
            combinedSerial = stillSerial;
        } else {
            // What was drawn last time and what is drawn now; the rest still matches the still map.
            TexelRect c = movingDrawn;
            if (c.empty()) c = now;
            if (!now.empty())
                c = {std::min(c.x0, now.x0), std::min(c.y0, now.y0), std::max(c.x1, now.x1),
                     std::max(c.y1, now.y1)};
            if (!c.empty())
                glBlitFramebuffer(c.x0, c.y0, c.x1, c.y1, c.x0, c.y0, c.x1, c.y1, GL_DEPTH_BUFFER_BIT,
                                  GL_NEAREST);
        }
        // Nothing lands outside the tracked rectangle, so next frame's copy covers it.
        glBindFramebuffer(GL_FRAMEBUFFER, combinedMap.fbo);
        glEnable(GL_SCISSOR_TEST);
        glScissor(now.x0, now.y0, now.x1 - now.x0, now.y1 - now.y0);
        drawInto(combinedMap, movingCasters);
        drawInto(combinedMap, settledCasters);
        glDisable(GL_SCISSOR_TEST);
        movingDrawn = now;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace engine
