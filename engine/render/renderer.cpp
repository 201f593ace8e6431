/*
 * Runs a frame from setup to finished picture: it sizes the offscreen targets, draws the main
 * camera's view, scales that view up if it was drawn smaller, lays the overlay on top and copies
 * the result to the window when asked. The GL objects behind this belong to Impl, so the context
 * must be current when it is built, used and destroyed. The Ensure functions keep what already
 * fits and rebuild only on a change, which makes them cheap to call each frame. Still casters are
 * tracked even on frames that draw no picture, because later shadows build on them.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/core/input.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/gpu_resource.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer_impl.h"
#include "engine/render/shaders.h"

namespace engine {

namespace {
// Also fills the frame when the overlay hides the view, since DrawFrame drops the camera in that
// case.
const Color kNoCameraColor = Color::Hex(0x20242c);

// The locations 0, 1 and 2 match the layout lines of the effect and overlay vertex shaders. Each
// pointer call records the buffer bound at that moment, so the buffer has to be bound before the
// attributes are described.
void SetupFxArray(GLuint& vao, GLuint& buffer, bool overlay) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &buffer);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (overlay) {
        GLsizei stride = sizeof(OverlayVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(OverlayVertex, position));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(OverlayVertex, uv));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(OverlayVertex, color));
    } else {
        GLsizei stride = sizeof(FxVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(FxVertex, position));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(FxVertex, uv));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(FxVertex, color));
    }
    glBindVertexArray(0);
}

}  // namespace

// Members initialise in declaration order and epoch comes first, so the epoch is open before any
// program is built.
Renderer::Impl::Impl()
    : epoch(gpu::BeginEpoch()),
      shadow(shaders::kShadowVertex, shaders::kShadowFragment, "shadow"),
      fx(shaders::kFxVertex, shaders::kFxFragment.c_str(), "effects"),
      overlay(shaders::kOverlayVertex, shaders::kOverlayFragment, "overlay") {
    // A variant is a sum of flag bits used directly as the array index, so the array needs a slot
    // for every combination: six flags give 64.
    static_assert(std::extent_v<decltype(meshPrograms)> == shaders::kMeshVariants);
    // The fullest variants now, so that a shader that does not build fails here, not mid-frame. The
    // one with light and fog per pixel is not kept: few scenes draw it, and a linked program holds
    // a couple of megabytes of a software rasteriser's memory.
    MeshProgram(shaders::kLit | shaders::kTextured | shaders::kShadows);
    meshPrograms[shaders::kLit | shaders::kTextured | shaders::kShadows].reset();
    // 63 has all six bits set, the other extreme from the variant above, and this one stays
    // compiled.
    MeshProgram(shaders::kMeshVariants - 1);
    SetupFxArray(fxVao, fxBuffer, false);
    SetupFxArray(overlayVao, overlayBuffer, true);
    // The effect and overlay shaders multiply the texel by the vertex colour, so a white texel
    // leaves that colour as it is.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    // The default minifying filter expects mipmaps; with only level 0 uploaded, the texture would
    // count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    defaultMaterial = Material::Create(Color::White(), nullptr, "Default");
}

// The batches share ownership of meshes and materials, so they are emptied before the collection,
// letting go of whatever they were the last to hold.
Renderer::Impl::~Impl() {
    opaque.Clear();
    transparent.Clear();
    silhouetted.Clear();
    stillCasters.Clear();
    movingCasters.Clear();
    settledCasters.Clear();
    gl::CollectGarbage(epoch);
    // GL ignores the name 0 in these calls, so targets that were never created need no test.
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &colorBuffer);
    glDeleteRenderbuffers(1, &depthBuffer);
    glDeleteFramebuffers(1, &scene.fbo);
    glDeleteRenderbuffers(1, &scene.color);
    glDeleteRenderbuffers(1, &scene.depth);
    for (ShadowTarget* t : {&stillMap, &combinedMap}) {
        glDeleteFramebuffers(1, &t->fbo);
        glDeleteTextures(1, &t->texture);
    }
    glDeleteVertexArrays(1, &fxVao);
    glDeleteBuffers(1, &fxBuffer);
    glDeleteVertexArrays(1, &overlayVao);
    glDeleteBuffers(1, &overlayBuffer);
    glDeleteTextures(1, &whiteTexture);
    gpu::EndEpoch();
}

// Lit, textured and shadowed is 1 + 2 + 4, slot 7. Once built a program stays in its slot, so the
// reference holds until the slot is reset, which only the constructor does.
gl::Program& Renderer::Impl::MeshProgram(unsigned variant) {
    std::unique_ptr<gl::Program>& p = meshPrograms[variant];
    if (!p)
        p = std::make_unique<gl::Program>(shaders::MeshVertexSource(variant).c_str(),
                                          shaders::MeshFragmentSource(variant).c_str(), "mesh");
    return *p;
}

// Handles a change of size and a change in the need for depth separately, so gaining or losing the
// depth buffer leaves the colour storage alone. It leaves the framebuffer bound only when
// something changed, so callers bind it themselves.
void Renderer::Impl::EnsureTarget(int w, int h, bool depth) {
    const bool sized = fbo && w == width && h == height;
    if (sized && depth == (depthBuffer != 0)) return;
    if (!fbo) {
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &colorBuffer);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    if (!sized) {
        width = w;
        height = h;
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    }
    // Reached when the size changed or the depth buffer was missing; both need new storage,
    // because attachments should match in size.
    if (depth) {
        if (!depthBuffer) glGenRenderbuffers(1, &depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    } else if (depthBuffer) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        glDeleteRenderbuffers(1, &depthBuffer);
        // Zero is how the test at the top knows that the target has no depth.
        depthBuffer = 0;
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw RenderError("cannot create a " + std::to_string(w) + " x " + std::to_string(h) +
                          " render target");
}

// A resize keeps the three names and gives the renderbuffers new storage, so the old contents are
// lost.
void Renderer::Impl::EnsureSceneTarget(int w, int h) {
    SceneTarget& t = scene;
    if (t.fbo && w == t.width && h == t.height) return;
    if (!t.fbo) {
        glGenFramebuffers(1, &t.fbo);
        glGenRenderbuffers(1, &t.color);
        glGenRenderbuffers(1, &t.depth);
    }
    t.width = w;
    t.height = h;
    glBindRenderbuffer(GL_RENDERBUFFER, t.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw RenderError("cannot create a " + std::to_string(w) + " x " + std::to_string(h) +
                          " scene target");
}

void Renderer::Impl::ReleaseSceneTarget() {
    SceneTarget& t = scene;
    if (!t.fbo) return;
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteRenderbuffers(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
    // Zeroed names and sizes make the next EnsureSceneTarget start from nothing.
    t = SceneTarget{};
}

// A new size replaces the storage under the same texture name, so the map holds nothing usable
// until it is drawn again.
void Renderer::Impl::EnsureShadowMap(ShadowTarget& t, int size) {
    if (t.texture && size == t.size) return;
    if (!t.texture) {
        glGenFramebuffers(1, &t.fbo);
        glGenTextures(1, &t.texture);
    }
    t.size = size;
    glBindTexture(GL_TEXTURE_2D, t.texture);
    // 16 bits resolve a few millimetres over the light's depth range, far finer than the lookup's
    // bias, at half the memory and half the bytes each filtered lookup reads.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::SetShadowMapEdges();
    // The mesh shader reads this through a sampler2DShadow, which needs compare mode: a lookup
    // returns the lit share, 1 where the fragment's depth is at most the stored one. Linear
    // filtering then softens the edge between lit and shadowed texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t.texture, 0);
    // There is no colour attachment, so drawing and reading colour are switched off; OpenGL 3.3
    // would otherwise report the framebuffer as incomplete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw RenderError("cannot create a shadow map of " + std::to_string(size) + " pixels");
}

// The version is ten times the major number plus the minor, so 31 is reported as 3.1. It is
// checked before Impl exists because Impl's constructor already makes GL calls.
Renderer::Renderer() {
    int version = gl::ContextVersion();
    if (version < 33)
        throw RenderError(version == 0
                              ? "no OpenGL context is current"
                              : "OpenGL 3.3 is needed, the context offers " + std::to_string(version / 10) +
                                    "." + std::to_string(version % 10));
    d_ = std::make_unique<Impl>();
}

// Defined here, where Impl is a complete type, as unique_ptr needs that to delete it.
Renderer::~Renderer() = default;

void Renderer::Render() {
    DrawFrame();
}

// A frame has to fit both the renderbuffer and the viewport, so the tightest limit wins: 16384 and
// 32768 x 32768 give 16384.
int Renderer::MaxFrameSize() {
    GLint target = 0, viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &target);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    return std::min({int(target), int(viewport[0]), int(viewport[1])});
}

int Renderer::width() const {
    return d_->width;
}
int Renderer::height() const {
    return d_->height;
}

// With no main light the defaults stay: a black light colour and no shadows, which leaves ambient
// light alone on lit meshes.
FrameView Renderer::Impl::ViewOf(const Camera& camera) const {
    const RenderSettings& rs = RenderSettings::Current();
    FrameView view;
    view.viewProj = camera.projectionMatrix() * camera.viewMatrix();
    view.cameraPos = camera.transform().position();
    view.cameraRight = camera.transform().right();
    view.cameraUp = camera.transform().up();
    if (Light* light = Light::Main()) {
        view.lightDir = Normalized(light->direction());
        view.lightColor = Vec3{light->color.r, light->color.g, light->color.b} * light->intensity;
        // Zero strength would leave the shader's result unchanged, so the whole shadow pass is
        // skipped for it.
        view.shadows = rs.shadows && light->castShadows && rs.shadowDistance > 0.f && rs.shadowStrength > 0.f;
    }
    return view;
}

void Renderer::Impl::KeepShadowsUp(Camera& camera, RenderStats& stats) {
    FrameView view = ViewOf(camera);
    // The gathering is what decides which casters count as still, and when their map is drawn.
    GatherMeshes(view, camera, stats);
    if (!view.shadows) return;
    // The combined map is not kept up between pictures: the next one copies it whole.
    combinedStale = true;
    if (!drawStill) return;
    // The shadow shader fetches its matrices from the instance buffer, so the upload has to come
    // before the pass.
    UploadInstances();
    DrawShadowPass(view, stats, false);
}

void Renderer::Impl::DrawScene(Camera& camera, int w, int h, RenderStats& stats) {
    FrameView view = ViewOf(camera);
    GLint target = 0;
    // The shadow pass binds framebuffers of its own, so the caller's target is remembered here and
    // bound again for the main pass.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    GatherMeshes(view, camera, stats);
    UploadInstances();
    if (view.shadows) {
        DrawShadowPass(view, stats);
        // Software rasterisers start on the shadow map now, while the scene is still being sent.
        glFlush();
    }

    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    glViewport(0, 0, w, h);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Front faces wind clockwise here, the opposite of GL's default.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawBatches(opaque, view, false, stats);
    DrawSilhouetted(view, stats);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still tested against the opaque depth but do not write their own,
    // so one never cuts away another drawn after it.
    glDepthMask(GL_FALSE);
    DrawBatches(transparent, view, true, stats);
    // Effects are drawn from both sides.
    glDisable(GL_CULL_FACE);
    DrawEffects(view, stats);
    glDepthMask(GL_TRUE);
}

void Renderer::DrawFrame() {
    Impl& d = *d_;
    stats_ = RenderStats{};
    // Keeps every later size valid when the screen reports zero.
    int w = std::max(Screen::Width(), 1), h = std::max(Screen::Height(), 1);
    const RenderSettings& rs = RenderSettings::Current();
    // The view at a fraction of the frame, never below a pixel; the overlay stays at full size.
    float scale = std::clamp(rs.renderScale, RenderSettings::kMinRenderScale, 1.f);
    // Rounds to the nearest pixel: 1281 wide at a scale of 0.5 is 640.5, giving 641.
    int sw = std::max(int(std::lround(float(w) * scale)), 1),
        sh = std::max(int(std::lround(float(h) * scale)), 1);
    // A view drawn smaller has a depth buffer of its own; the overlay over it needs none.
    d.EnsureTarget(w, h, sw == w && sh == h);
    gl::CollectGarbage(d.epoch);

    Camera* camera = Camera::Main();
    // The frame target is not drawn into on this path, so reading pixels back gives no new
    // picture.
    if (!picture_) {
        if (camera) d.KeepShadowsUp(*camera, stats_);
        return;
    }
    // A screen the overlay hides whole (a loading panel) costs no 3D drawing; the shadows' bookkeeping
    // goes on, so the view comes back as it would have been.
    Overlay::Collect(d.overlayBatch);
    if (camera && d.OverlayCovers(w, h)) {
        d.KeepShadowsUp(*camera, stats_);
        camera = nullptr;
    }
    // Seen from between the last two game frames; put back once drawn.
    Vec3 cameraPosition;
    Quat cameraRotation;
    const bool cameraMoved = camera && d.BlendCamera(*camera, cameraPosition, cameraRotation);
    bool scaled = camera && (sw < w || sh < h);
    // With no camera at a reduced scale neither branch runs, so the scene target is kept for when
    // the view returns.
    if (scaled)
        d.EnsureSceneTarget(sw, sh);
    else if (sw == w && sh == h)
        d.ReleaseSceneTarget();  // back at full size: its buffers would only hold memory

    glBindFramebuffer(GL_FRAMEBUFFER, scaled ? d.scene.fbo : d.fbo);
    glViewport(0, 0, scaled ? sw : w, scaled ? sh : h);
    Color bg = camera ? camera->backgroundColor : kNoCameraColor;
    glClearColor(bg.r, bg.g, bg.b, 1.f);
    // glClear obeys the depth mask, so writing must be on for the depth to be cleared.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (camera) d.DrawScene(*camera, scaled ? sw : w, scaled ? sh : h, stats_);
    if (scaled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, d.scene.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, d.fbo);
        // Only colour is copied: the frame target has no depth buffer at this point, and GL does
        // not allow linear filtering for depth.
        glBlitFramebuffer(0, 0, sw, sh, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, d.fbo);
        glViewport(0, 0, w, h);
    }
    // Undone as soon as the view is drawn, so the game goes on from the camera's real pose.
    if (cameraMoved) camera->transform().SetLocalPositionAndRotation(cameraPosition, cameraRotation);
    d.DrawOverlay(stats_);
    glBindVertexArray(0);

    if (present_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, d.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

// Before the first frame both sides are 0 and the result is empty. The sides are widened before
// multiplying, since 32768 x 32768 x 4 does not fit an int.
std::vector<uint8_t> Renderer::ReadPixels() const {
    std::vector<uint8_t> px(size_t(d_->width) * size_t(d_->height) * 4);
    if (!d_->fbo) return px;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d_->fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, d_->width, d_->height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

// Row 0 is the bottom one. Points outside the frame, or a call before any frame, give the clear
// colour instead of an error.
Color Renderer::ReadPixel(int x, int y) const {
    if (!d_->fbo || x < 0 || y < 0 || x >= d_->width || y >= d_->height) return Color::Clear();
    uint8_t p[4] = {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d_->fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

}  // namespace engine
