// Lines, trails, billboard particles and the overlay: vertices built on the CPU each frame.
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer_impl.h"
#include "engine/render/trail_renderer.h"

namespace engine {

namespace {
// Without a material the colour passes through unchanged. Baking the tint into vertices lets
// materials that differ only in colour share a draw.
Vec4 Mul(Color a, const std::shared_ptr<Material>& m) {
    Color c = m ? a * m->color() : a;
    return c.ToVec4();
}

// A strip through the points, `side` giving each point's half-width direction.
void Strip(std::vector<FxVertex>& out, const std::vector<Vec3>& pts, const std::vector<Vec3>& sides,
           const std::vector<Vec4>& colors, const std::vector<float>& widths) {
    // `along` holds the distance travelled up to each point, so the texture runs evenly by length:
    // points at distances 0, 1 and 4 get u = 0, 0.25 and 1.
    size_t n = pts.size();
    float total = 0.f;
    std::vector<float> along(n, 0.f);
    for (size_t i = 1; i < n; ++i) along[i] = total += Distance(pts[i], pts[i - 1]);
    for (size_t i = 0; i + 1 < n; ++i) {
        // When all points coincide there is no length to divide by, and each segment spans u from
        // 0 to 1.
        float u0 = total > 0.f ? along[i] / total : 0.f, u1 = total > 0.f ? along[i + 1] / total : 1.f;
        // The sides are unit vectors, so half the width goes to either side of the point.
        Vec3 s0 = sides[i] * widths[i] * 0.5f, s1 = sides[i + 1] * widths[i + 1] * 0.5f;
        FxVertex a{pts[i] - s0, {u0, 0.f}, colors[i]}, b{pts[i] + s0, {u0, 1.f}, colors[i]};
        FxVertex c{pts[i + 1] + s1, {u1, 1.f}, colors[i + 1]}, d{pts[i + 1] - s1, {u1, 0.f}, colors[i + 1]};
        // Two triangles share the diagonal a-c, which makes 6 * (n - 1) vertices for n points.
        out.insert(out.end(), {a, b, c, a, c, d});
    }
}

// Half-width directions facing the camera (or lying on the ground).
std::vector<Vec3> Sides(const std::vector<Vec3>& pts, Vec3 eye, bool ground) {
    size_t n = pts.size();
    std::vector<Vec3> sides(n);
    for (size_t i = 0; i < n; ++i) {
        // The direction at a point runs from its previous to its next neighbour, which smooths the
        // joints; the two end points use themselves in place of the missing neighbour.
        Vec3 t = pts[std::min(i + 1, n - 1)] - pts[i > 0 ? i - 1 : 0];
        Vec3 normal = ground ? Vec3{0.f, 1.f, 0.f} : pts[i] - eye;
        Vec3 s = Normalized(glm::cross(t, normal));
        // Coinciding neighbours, or a direction parallel to the normal, give a zero cross product.
        // The X axis then stands in, so the strip keeps its width there.
        sides[i] = s == Vec3{0.f} ? Vec3{1.f, 0.f, 0.f} : s;
    }
    return sides;
}
}  // namespace

// Puts the vertices of all lines, trails and billboards into one buffer, notes which range needs
// which texture, then uploads once and draws range by range. Blending and depth state are not set
// here, so whatever the caller left in force applies.
void Renderer::Impl::DrawEffects(const FrameView& view, RenderStats& stats) {
    const RenderSettings& rs = RenderSettings::Current();
    struct Run {
        std::shared_ptr<Texture> texture;
        bool round;
        size_t first, count;
    };
    std::vector<Run> runs;
    // A member reused each frame: clear keeps its capacity, so a steady scene stops allocating.
    std::vector<FxVertex>& v = fxScratch;
    v.clear();
    auto begin = [&](const std::shared_ptr<Material>& m, bool round) {
        std::shared_ptr<Texture> t = m ? m->texture() : nullptr;
        // Only neighbours with the same texture and shape flag are joined, so the drawing order
        // stays that of the lists.
        if (runs.empty() || runs.back().texture != t || runs.back().round != round)
            runs.push_back({t, round, v.size(), 0});
    };
    // Counts from the run's start to the buffer's end, so a joined run grows. It must follow the
    // vertices that begin opened the run for.
    auto end = [&] { runs.back().count = v.size() - runs.back().first; };

    for (LineRenderer* line : RenderList<LineRenderer>::Items()) {
        std::vector<Vec3> pts = line->WorldPositions();
        // Also keeps the division by n - 1 below from being by zero.
        if (pts.size() < 2) continue;
        size_t n = pts.size();
        std::vector<Vec4> colors(n);
        std::vector<float> widths(n);
        for (size_t i = 0; i < n; ++i) {
            // The blend goes by point index, not by length: three points get 0, 0.5 and 1 however
            // they are spaced.
            float t = float(i) / float(n - 1);
            colors[i] = Mul(LerpUnclamped(line->startColor, line->endColor, t), line->material);
            widths[i] = LerpUnclamped(line->startWidth, line->endWidth, t);
        }
        begin(line->material, false);
        Strip(v, pts, Sides(pts, view.cameraPos, false), colors, widths);
        end();
    }

    for (TrailRenderer* trail : RenderList<TrailRenderer>::Items()) {
        std::vector<Vec3> pts;
        std::vector<float> ages;
        for (const TrailRenderer::Point& p : trail->points()) {
            pts.push_back(p.position);
            ages.push_back(p.age);
        }
        // The head follows the object this frame, not where the last point was recorded.
        Vec3 head = trail->transform().position();
        // Skipped when the head is practically on the last point, which would add a segment
        // without a usable direction. A trail that stopped emitting keeps only its recorded
        // points.
        if (trail->emitting && (pts.empty() || Distance(pts.back(), head) > 1e-4f)) {
            pts.push_back(head);
            ages.push_back(0.f);
        }
        if (pts.size() < 2) continue;
        size_t n = pts.size();
        std::vector<Vec4> colors(n);
        std::vector<float> widths(n);
        for (size_t i = 0; i < n; ++i) {
            // The blend goes by age: a point 0.5 s old in a 2 s trail is a quarter of the way to
            // the end colour and width. A zero time gives the end values.
            float t = trail->time > 0.f ? Clamp01(ages[i] / trail->time) : 1.f;
            colors[i] = Mul(LerpUnclamped(trail->startColor, trail->endColor, t), trail->material);
            widths[i] = LerpUnclamped(trail->startWidth, trail->endWidth, t);
        }
        begin(trail->material, false);
        Strip(v, pts, Sides(pts, view.cameraPos, trail->alignToGround), colors, widths);
        end();
    }

    for (ParticleSystem* ps : RenderList<ParticleSystem>::Items()) {
        const ParticleSettings& s = ps->settings;
        // Cube particles are drawn with the mesh batches in GatherMeshes.
        if (s.particleShape != ParticleShape::Billboard || ps->particles().empty()) continue;
        bool round = !(ps->material && ps->material->texture());
        begin(ps->material, round);
        for (const Particle& p : ps->particles()) {
            float life = Clamp01(p.age / p.lifetime);
            // With size 2, endSizeFactor 0.5 and life 0.5 the factor is 0.75, so the half-size is
            // 0.75.
            float half = p.size * LerpUnclamped(1.f, s.endSizeFactor, life) * 0.5f;
            Vec4 col = Mul(p.color, ps->material);
            if (s.fadeOut) col.a *= 1.f - life;
            // Offsets along the camera's own right and up axes keep the quad parallel to the
            // screen.
            Vec3 c = ps->WorldPosition(p), r = view.cameraRight * half, u = view.cameraUp * half;
            FxVertex a{c - r - u, {0.f, 0.f}, col}, b{c - r + u, {0.f, 1.f}, col};
            FxVertex cc{c + r + u, {1.f, 1.f}, col}, d{c + r - u, {1.f, 0.f}, col};
            v.insert(v.end(), {a, b, cc, a, cc, d});
        }
        end();
    }
    if (v.empty()) return;

    fx.Use();
    glUniformMatrix4fv(fx.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(view.viewProj));
    glUniform1i(fx.Uniform("uTexture"), 0);
    glUniform3fv(fx.Uniform("uCameraPos"), 1, glm::value_ptr(view.cameraPos));
    glUniform2fv(fx.Uniform("uFogLine"), 1, glm::value_ptr(FogLine(rs)));
    glUniform3f(fx.Uniform("uFogColor"), rs.fogColor.r, rs.fogColor.g, rs.fogColor.b);
    glBindVertexArray(fxVao);
    glBindBuffer(GL_ARRAY_BUFFER, fxBuffer);
    // Respecifying the whole store each frame lets the driver hand out fresh memory instead of
    // waiting for draws still reading the old one.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(FxVertex)), v.data(), GL_STREAM_DRAW);
    for (const Run& r : runs) {
        if (r.count == 0) continue;
        // A null texture binds whiteTexture, so untextured runs go through the same shader.
        BindTexture(r.texture, 0);
        glUniform1i(fx.Uniform("uRound"), r.round ? 1 : 0);
        glDrawArrays(GL_TRIANGLES, GLint(r.first), GLsizei(r.count));
        ++stats.drawCalls;
    }
}

// True only if one single opaque quad spans the whole w by h area; several quads that tile it
// together do not count. A quad without a texture is judged by its colour's alpha alone.
bool Renderer::Impl::OverlayCovers(int w, int h) const {
    for (const OverlayQuad& q : overlayBatch.quads())
        if ((!q.texture || q.texture->opaque()) && q.color.a >= 1.f && q.min.x <= 0.f && q.min.y <= 0.f &&
            q.max.x >= float(w) && q.max.y >= float(h))
            return true;
    return false;
}

// Quads are drawn in the order they were added, with no depth test, so later ones lie on top. Only
// consecutive quads with the same texture share a draw, because regrouping others could change
// what covers what.
void Renderer::Impl::DrawOverlay(RenderStats& stats) {
    const auto& quads = overlayBatch.quads();
    if (quads.empty()) return;
    std::vector<OverlayVertex>& v = overlayScratch;
    v.clear();
    struct Run {
        const Texture* texture;
        // Shares ownership so the texture lives until its draw; the raw pointer beside it serves
        // the comparison.
        std::shared_ptr<Texture> hold;
        size_t first, count;
    };
    std::vector<Run> runs;
    for (const OverlayQuad& q : quads) {
        if (runs.empty() || runs.back().texture != q.texture.get())
            runs.push_back({q.texture.get(), q.texture, v.size(), 0});
        Vec4 c = q.color.ToVec4();
        OverlayVertex a{{q.min.x, q.min.y}, {q.uvMin.x, q.uvMin.y}, c};
        OverlayVertex b{{q.max.x, q.min.y}, {q.uvMax.x, q.uvMin.y}, c};
        OverlayVertex cc{{q.max.x, q.max.y}, {q.uvMax.x, q.uvMax.y}, c};
        OverlayVertex d{{q.min.x, q.max.y}, {q.uvMin.x, q.uvMax.y}, c};
        v.insert(v.end(), {a, b, cc, a, cc, d});
        runs.back().count += 6;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that coverage accumulates in the target: 0.5 over 0.5 gives
    // 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    overlay.Use();
    glUniform2f(overlay.Uniform("uScreen"), float(width), float(height));
    glUniform1i(overlay.Uniform("uTexture"), 0);
    glBindVertexArray(overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(OverlayVertex)), v.data(), GL_STREAM_DRAW);
    for (const Run& r : runs) {
        BindTexture(r.hold, 0);
        glDrawArrays(GL_TRIANGLES, GLint(r.first), GLsizei(r.count));
        ++stats.drawCalls;
    }
    // Blending goes off, the plain blend function returns and depth testing resumes for what is
    // drawn next; face culling stays disabled.
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace engine
