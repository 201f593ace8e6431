// The silhouette pass: the renderers under a Silhouette are held back from the opaque scene, drawn
// flat where the scene hides them, then drawn as usual over that.
#include "engine/render/silhouette.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer_impl.h"

namespace engine {

namespace {

// Only the placement and the instance's colour: the tint is the whole look. InstanceTexel comes
// with every vertex shader of the platform's (gl_platform).
const char* kSilhouetteVertex = R"(#version 330 core
layout(location = 0) in vec4 aPos;  // w: the copy
uniform int uInstanceBase;
uniform mat4 uViewProj;
flat out vec4 vTint;
void main() {
    int i = (uInstanceBase + int(aPos.w)) * 4;
    vec4 p = vec4(aPos.xyz, 1.0);
    vec4 w = vec4(dot(InstanceTexel(i), p), dot(InstanceTexel(i + 1), p), dot(InstanceTexel(i + 2), p), 1.0);
    vTint = InstanceTexel(i + 3);
    gl_Position = uViewProj * w;
}
)";
const char* kSilhouetteFragment = R"(#version 330 core
flat in vec4 vTint;
out vec4 fragColor;
void main() { fragColor = vTint; }
)";

// How far the flat pass is pulled towards the eye, in depth-buffer steps: wheels resting a hair
// inside the ground would otherwise show a tinted seam along every contact.
constexpr float kContactSlope = -2.f, kContactUnits = -600.f;

}  // namespace

void Silhouette::OnEnable() {
    RenderList<Silhouette>::Add(this);
}
void Silhouette::OnDisable() {
    RenderList<Silhouette>::Remove(this);
}

void Renderer::Impl::MarkSilhouetted() {
    ++frameSerial;
    for (Silhouette* s : RenderList<Silhouette>::Items())
        for (MeshRenderer* r : s->gameObject().GetComponentsInChildren<MeshRenderer>())
            r->silhouetteRecord = {frameSerial, s->color};
}

void Renderer::Impl::DrawSilhouetted(const FrameView& view, RenderStats& stats) {
    bool any = false;
    for (Batch& b : silhouetted.batches()) any = any || b.used;
    if (!any) return;
    if (!silhouetteProgram)
        silhouetteProgram =
            std::make_unique<gl::Program>(kSilhouetteVertex, kSilhouetteFragment, "silhouette");

    // Flat, only where something already drawn is nearer; nothing written to depth, so the usual
    // pass below still meets the scene's own depth.
    gl::Program& p = *silhouetteProgram;
    p.Use();
    glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(view.viewProj));
    glUniform1i(p.Uniform("uInstances"), 2);
    GLint base = p.Uniform("uInstanceBase");
    glDepthFunc(GL_GREATER);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kContactSlope, kContactUnits);
    for (Batch& b : silhouetted.batches()) {
        if (!b.used) continue;
        glFrontFace(b.mirrored ? GL_CCW : GL_CW);
        DrawGroups(b, base, stats);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    DrawBatches(silhouetted, view, false, stats);
}

}  // namespace engine
