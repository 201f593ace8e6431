#pragma once
// The renderer's internals, shared by its source files (internal to engine/render).
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/render/face_groups.h"
#include "engine/render/gl_util.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/overlay.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/shaders.h"

namespace engine {

class Camera;
class MeshRenderer;

void FillInstance(gl::Instance& out, const Mat4& model, const Vec4& color);

// The fog's clear share as a line in the distance (scale, offset), for the shaders' ApplyFog.
inline Vec2 FogLine(const RenderSettings& rs) {
    if (!rs.fog) return {0.f, 1.f};
    float range = std::max(rs.fogEnd - rs.fogStart, 1e-4f);
    return {-1.f / range, rs.fogEnd / range};
}

struct FxVertex {
    Vec3 position;
    Vec2 uv;
    Vec4 color;
};

struct OverlayVertex {
    Vec2 position;
    Vec2 uv;
    Vec4 color;
};

// Renderers sharing mesh and material, gathered for instanced draws: one list of instances per
// face group of the mesh, holding only the instances that can see that group.
struct Batch {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    std::shared_ptr<const MeshFaceGroups> groups;
    std::vector<std::vector<gl::Instance>> items;  // per group
    std::vector<size_t> offsets;                   // in the instance buffer this frame, per group
    float largest = 0.f;                           // biggest instance radius this frame
    bool mirrored = false;
    bool used = false;
};

struct BatchKey {
    const Mesh* mesh;
    const Material* material;
    bool mirrored;
    bool operator==(const BatchKey&) const = default;
};
struct BatchKeyHash {
    size_t operator()(const BatchKey& k) const {
        return (std::hash<const void*>()(k.mesh) * 31u ^ std::hash<const void*>()(k.material)) + k.mirrored;
    }
};

class BatchSet {
public:
    // Mirrored instances (an odd number of negative scales) turn their winding inside out and are
    // drawn apart with the other winding.
    Batch& For(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material, bool mirrored);
    void Clear();
    std::vector<Batch>& batches() { return batches_; }
    // Small things first, so that big ones behind them (the ground) fail the depth test early
    // instead of being shaded and then covered.
    void SortSmallFirst();

private:
    std::unordered_map<BatchKey, size_t, BatchKeyHash> index_;
    std::vector<Batch> batches_;
};

struct FrameView {
    Mat4 viewProj{1.f};
    Mat4 lightViewProj{1.f};
    Vec3 cameraPos{0.f};
    Vec3 cameraRight{1.f, 0.f, 0.f};
    Vec3 cameraUp{0.f, 1.f, 0.f};
    Vec3 lightDir{0.f, -1.f, 0.f};
    Vec3 lightColor{0.f};
    float normalOffset = 0.f;
    bool shadows = false;
};

struct Renderer::Impl {
    uint64_t epoch = 0;
    // The lit pass's programs, one per shaders::MeshVariant combination, compiled when first used.
    std::unique_ptr<gl::Program> meshPrograms[shaders::kMeshVariants];
    gl::Program shadow, fx, overlay;
    GLuint fbo = 0, colorBuffer = 0, depthBuffer = 0;
    int width = 0, height = 0;
    // At a render scale below 1 the 3D view is drawn here, then scaled up into the frame above.
    struct SceneTarget {
        GLuint fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };
    SceneTarget scene;
    // Shadows: still casters are drawn into their own map only when they (or the shadowed volume)
    // change. While something moves, the combined map is the still map with the moving casters
    // drawn over it each frame, so the lit pass makes one shadow lookup, from one map or the other.
    struct ShadowTarget {
        GLuint fbo = 0, texture = 0;
        int size = 0;
    };
    struct StillVolume {
        bool valid = false;
        Vec3 lightDir{0.f};
        Vec3 centre{0.f};    // light space
        float radius = 0.f;  // half the side across the light
        float depth = 0.f;   // half the depth along it, without the reach of casters towards it
        float fitted = 0.f;  // half the side of what it was fitted to
        int size = 0;
        Mat4 lightView{1.f};
        Mat4 viewProj{1.f};
    };
    ShadowTarget stillMap, combinedMap;
    StillVolume stillVolume;
    // Moving casters: those that move, and those that settled but are not in the still map yet
    // (these are left out when the still map is redrawn, the others never are).
    BatchSet stillCasters, movingCasters, settledCasters;
    // Still casters, put into batches only on a frame that draws their map (most frames do not).
    struct StillCandidate {
        MeshRenderer* renderer;
        gl::Instance instance;
        Vec3 towardsLight;  // in the mesh's own space
        bool mirrored;
    };
    std::vector<StillCandidate> stillCandidates;
    uint64_t stillSerial = 0;
    int stillInMap = 0;  // casters the map holds that are still where they were drawn
    int stillHeld = 0;   // casters the map was drawn with
    int framesSinceStill = 0;
    bool stillWanted = false;  // a caster settled or left: redraw soon
    bool drawStill = false;    // redraw this frame
    int movingCount = 0;
    // The combined map is copied back from the still map only where moving casters were drawn last
    // time and are drawn now: a whole 2048-texel copy each frame costs a software rasteriser more
    // than the casters.
    struct TexelRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    Vec2 movingMin{0.f}, movingMax{0.f};  // light space, relative to the still volume's centre
    Vec2 settledMin{0.f}, settledMax{0.f};
    int settledCount = 0;
    TexelRect movingDrawn;
    bool combinedStale = true;    // the map changed size: copy it whole
    uint64_t combinedSerial = 0;  // the still map's serial it was copied from
    gl::InstanceStore instances;
    size_t unflushedTriangles = 0;
    static constexpr size_t kFlushTriangles = 16000;
    GLuint fxVao = 0, fxBuffer = 0, overlayVao = 0, overlayBuffer = 0;
    GLuint whiteTexture = 0;
    std::shared_ptr<Material> defaultMaterial;
    BatchSet opaque, transparent;
    std::vector<FxVertex> fxScratch;
    std::vector<OverlayVertex> overlayScratch;
    OverlayBatch overlayBatch;
    // Drawing between game frames (renderer_blend.cpp).
    struct CameraBlend {
        Handle<Camera> camera;
        Vec3 position{0.f};
        Quat rotation{1.f, 0.f, 0.f, 0.f};
        int64_t frame = -1;
    };
    bool blending = false;
    float blendAmount = 1.f;
    CameraBlend cameraBlend;

    Impl();
    ~Impl();
    void EnsureTarget(int w, int h, bool depth);
    void EnsureSceneTarget(int w, int h);
    void ReleaseSceneTarget();
    // Draws the camera's view into the bound target of w x h pixels.
    void DrawScene(Camera& camera, int w, int h, RenderStats& stats);
    FrameView ViewOf(const Camera& camera) const;
    // The part of a drawing later drawings depend on: caster bookkeeping and the still casters' map.
    void KeepShadowsUp(Camera& camera, RenderStats& stats);
    void EnsureShadowMap(ShadowTarget& target, int size);
    gl::Program& MeshProgram(unsigned variant);

    // A mesh renderer's placement this frame and whether the view sees it (render_scene.cpp).
    struct PlacedRenderer {
        MeshRenderer* renderer;
        const Mat4* placement;
        Vec3 centre;
        float radius;
        bool seen;
    };
    std::vector<PlacedRenderer> placed;
    // shadows.cpp. `receivers`: the world box around what the view sees that takes shadows (empty
    // when nothing does).
    void BeginShadows(FrameView& view, const Camera& camera, const Bounds& receivers);
    bool CastsIntoMap(Vec3 worldCentre, float radius) const;
    void AddCaster(MeshRenderer& r, const std::shared_ptr<Mesh>& mesh, const gl::Instance& inst,
                   Vec3 towardsLightLocal, bool mirrored, Vec3 worldCentre, float radius, RenderStats& stats);
    void EndCasters();
    TexelRect MovingTexels() const;
    // render_scene.cpp
    void GatherMeshes(const FrameView& view, const Camera& camera, RenderStats& stats);
    void UploadInstances();
    // `moving` false leaves the combined map alone (marked stale, so it is copied whole next).
    void DrawShadowPass(const FrameView& view, RenderStats& stats, bool moving = true);
    // Instance colours are read only when asked (the opaque scene has none).
    void DrawBatches(BatchSet& set, const FrameView& view, bool instanceColors, RenderStats& stats);
    // `flushAlong` lets a long pass go to the rasteriser in parts while the rest is sent.
    void DrawGroups(Batch& batch, GLint baseUniform, RenderStats& stats, bool flushAlong = true);
    // renderer_blend.cpp
    void NoteFrameStart();
    // Where to draw a renderer: its placement, or with blending on the blend towards it.
    const Mat4& DrawnPlacement(MeshRenderer& r) const;
    // Puts the camera where a blended drawing sees from; the returned pose puts it back.
    bool BlendCamera(Camera& camera, Vec3& localPosition, Quat& localRotation) const;
    // render_fx.cpp
    void DrawEffects(const FrameView& view, RenderStats& stats);
    // Draws the overlay collected for this frame.
    void DrawOverlay(RenderStats& stats);
    // Whether one opaque quad of the collected overlay hides the whole w x h frame.
    bool OverlayCovers(int w, int h) const;
    // silhouette.cpp: renderers under a Silhouette go to `silhouetted`, drawn after the opaque scene.
    BatchSet silhouetted;
    std::unique_ptr<gl::Program> silhouetteProgram;
    uint64_t frameSerial = 0;
    void MarkSilhouetted();
    void DrawSilhouetted(const FrameView& view, RenderStats& stats);
    void BindTexture(const std::shared_ptr<Texture>& texture, int unit);
};

}  // namespace engine
