// Drawing between game frames: where things stood when the game frame began, and where to draw them.
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/frame_blend.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer_impl.h"

namespace engine {

// Nothing blends until NoteFrameStart has run in the current game frame.
void Renderer::SetBlending(bool on) {
    d_->blending = on;
}

void Renderer::SetBlendAmount(float amount) {
    // 0 draws the start of the game frame and 1 its present state; the clamp prevents drawing
    // beyond either.
    d_->blendAmount = Clamp01(amount);
}

void Renderer::BeginFrame() {
    if (d_->blending) d_->NoteFrameStart();
}

// Has to run before the game moves anything. The frame index stamped on each record lets the
// drawing side turn down stale ones, such as the camera's when there was no main camera to note.
void Renderer::Impl::NoteFrameStart() {
    const int64_t frame = World::Current().CurrentFrameIndex();
    for (MeshRenderer* r : RenderList<MeshRenderer>::Items()) {
        r->blendRecord.previous = r->transform().localToWorldMatrix();
        r->blendRecord.frame = frame;
    }
    if (Camera* camera = Camera::Main()) {
        cameraBlend.camera = camera;
        cameraBlend.position = camera->transform().position();
        cameraBlend.rotation = camera->transform().rotation();
        cameraBlend.frame = frame;
    }
}

const Mat4& Renderer::Impl::DrawnPlacement(MeshRenderer& r) const {
    const Mat4& now = r.transform().localToWorldMatrix();
    BlendRecord& rec = r.blendRecord;
    // Switched on during this game frame: nothing to blend from.
    if (!blending || blendAmount >= 1.f || rec.frame != World::Current().CurrentFrameIndex()) return now;
    if (rec.previous == now) return now;
    // Halfway between x = 2 and x = 4 is drawn at 3. The result lives in the renderer's record
    // because a reference to it is returned; the next blend of the same renderer overwrites it.
    rec.drawn = BlendPlacement(rec.previous, now, blendAmount);
    return rec.drawn;
}

// On false the camera and both outputs are untouched. A camera that became the main one since the
// frame began does not match the record, so the view cuts to it instead of sliding.
bool Renderer::Impl::BlendCamera(Camera& camera, Vec3& localPosition, Quat& localRotation) const {
    if (!blending || blendAmount >= 1.f || cameraBlend.camera.Get() != &camera ||
        cameraBlend.frame != World::Current().CurrentFrameIndex())
        return false;
    Transform& t = camera.transform();
    Vec3 position = t.position();
    Quat rotation = t.rotation();
    if (position == cameraBlend.position && rotation == cameraBlend.rotation) return false;
    BlendPose(cameraBlend.position, cameraBlend.rotation, blendAmount, position, rotation);
    // The local pose is saved before the blended one is written, and the caller must restore it.
    localPosition = t.localPosition();
    localRotation = t.localRotation();
    t.SetPositionAndRotation(position, rotation);
    return true;
}

}  // namespace engine
