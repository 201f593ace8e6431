#pragma once
#include <string>

// GLSL sources of the renderer (internal to engine/render).

namespace engine::shaders {

// Linear fog from the camera, shared by every shader that draws into the scene. The clear share
// is a line in the distance, uFogLine.x * d + uFogLine.y (see FogLine): no fog is the line 0, 1.
inline const std::string kFog = R"(
uniform vec3 uCameraPos;
uniform vec2 uFogLine;
uniform vec3 uFogColor;
vec3 ApplyFog(vec3 c, vec3 world) {
    float f = clamp(distance(world, uCameraPos) * uFogLine.x + uFogLine.y, 0.0, 1.0);
    return mix(uFogColor, c, f);
}
)";

// Lit meshes, instanced: per-instance model matrix and colour. Compiled per MeshVariant, like the
// fragment side: VERTEX_LIGHT and VERTEX_FOG move that work from every pixel to every vertex.
inline const char* kMeshVertex = R"(
layout(location = 0) in vec4 aPos;  // w: which copy of the mesh, side by side in one draw
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
#ifndef WHITE_VERTICES
layout(location = 3) in vec4 aColor;
#endif
uniform int uInstanceBase;
uniform int uInstanceColors;  // only effects tint their instances; skipping the fetch saves time
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uNormalOffset;
uniform vec2 uUvScale;
uniform vec2 uUvOffset;
uniform vec3 uLightDir;
uniform vec3 uCameraPos;
uniform vec2 uFogLine;
out vec3 vShadow;  // shadow map coordinates and depth, biased
out vec2 vUv;
#ifndef WHITE_VERTICES
flat out vec4 vColor;  // vertex colours come per part of a model: constant over a triangle
#endif
#ifdef VERTEX_LIGHT
flat out float vDirect;  // a flat face's light is one value, so no interpolation either
#else
out vec3 vNormal;
#endif
#ifdef VERTEX_FOG
out float vFog;  // the clear share, unclamped: a line in the distance is near enough over a small face
#else
out vec3 vWorld;
#endif
void main() {
    int i = (uInstanceBase + int(aPos.w)) * 4;
    vec4 r0 = InstanceTexel(i), r1 = InstanceTexel(i + 1), r2 = InstanceTexel(i + 2);
    vec4 p = vec4(aPos.xyz, 1.0);
    vec4 w = vec4(dot(r0, p), dot(r1, p), dot(r2, p), 1.0);
    // Normalised per pixel; stretched parts shade a little off, which nobody sees on junk.
    vec3 normal = vec3(dot(r0.xyz, aNormal), dot(r1.xyz, aNormal), dot(r2.xyz, aNormal));
#ifdef VERTEX_LIGHT
    vDirect = max(dot(normalize(normal), -uLightDir), 0.0);
#else
    vNormal = normal;
#endif
#ifdef VERTEX_FOG
    vFog = distance(w.xyz, uCameraPos) * uFogLine.x + uFogLine.y;
#else
    vWorld = w.xyz;
#endif
    // The light's projection is orthographic, so its coordinates interpolate exactly across a face;
    // the offset along the normal keeps faces from shadowing themselves.
    vec4 l = uLightViewProj * vec4(w.xyz + normalize(normal) * uNormalOffset, 1.0);
    vShadow = l.xyz * 0.5 + vec3(0.5, 0.5, 0.4995);
    vUv = aUv * uUvScale + uUvOffset;
#ifndef WHITE_VERTICES
    vColor = uInstanceColors == 1 ? aColor * InstanceTexel(i + 3) : aColor;
#endif
    gl_Position = uViewProj * w;
}
)";

// Compiled once per MeshVariant (see MeshFragmentSource): a software rasteriser runs both sides of
// a branch on a uniform, so a switch that is off must not be in the code at all.
inline const std::string kMeshFragment = R"(
in vec3 vShadow;
in vec2 vUv;
#ifndef WHITE_VERTICES
flat in vec4 vColor;
#endif
#ifdef VERTEX_LIGHT
flat in float vDirect;
#else
in vec3 vNormal;
#endif
#ifdef VERTEX_FOG
in float vFog;
#else
in vec3 vWorld;
#endif
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
)" + kFog + R"(out vec4 fragColor;
void main() {
#ifdef WHITE_VERTICES
    vec4 albedo = uColor;
#else
    vec4 albedo = uColor * vColor;
#endif
#ifdef TEXTURED
    albedo *= texture(uTexture, vUv);
#endif
    vec3 c = albedo.rgb;
#ifdef LIT
#ifdef VERTEX_LIGHT
    float ndl = vDirect;
#else
    float ndl = max(dot(normalize(vNormal), -uLightDir), 0.0);
#endif
    float lit = 1.0;
#ifdef SHADOWS
    // Outside the map is lit: its edge texels must not stretch a caster's shadow past it.
    bvec4 inside = bvec4(greaterThan(vShadow.xy, vec2(0.0)), lessThan(vShadow.xy, vec2(1.0)));
    if (ndl > 0.0 && vShadow.z < 0.9995 && all(inside)) lit = texture(uShadowMap, vShadow);
#endif
    float direct = ndl * (1.0 - uShadowStrength * (1.0 - lit));
    c = albedo.rgb * (uAmbient + uLightColor * direct);
#endif
#ifdef VERTEX_FOG
    c = mix(uFogColor, c, clamp(vFog, 0.0, 1.0));
#else
    c = ApplyFog(c, vWorld);
#endif
    fragColor = vec4(c, albedo.a);
}
)";

// kVertexLight: the mesh's faces are flat (lighting per vertex is exact). kVertexFog: the batch's
// pieces are small enough that fog per vertex is off by less than a colour step. kWhiteVertices:
// every vertex colour is white and the instances are not tinted, so no colour is read or passed on.
enum MeshVariant : unsigned {
    kLit = 1,
    kTextured = 2,
    kShadows = 4,
    kVertexLight = 8,
    kVertexFog = 16,
    kWhiteVertices = 32,
    kMeshVariants = 64
};

inline std::string MeshVariantDefines(unsigned variant) {
    std::string s;
    if (variant & kLit) s += "#define LIT\n";
    if (variant & kTextured) s += "#define TEXTURED\n";
    if (variant & kShadows) s += "#define SHADOWS\n";
    if (variant & kVertexLight) s += "#define VERTEX_LIGHT\n";
    if (variant & kVertexFog) s += "#define VERTEX_FOG\n";
    if (variant & kWhiteVertices) s += "#define WHITE_VERTICES\n";
    return s;
}

inline std::string MeshVertexSource(unsigned variant) {
    return "#version 330 core\n" + MeshVariantDefines(variant) + kMeshVertex;
}

inline std::string MeshFragmentSource(unsigned variant) {
    return "#version 330 core\n" + MeshVariantDefines(variant) + kMeshFragment;
}

inline const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec4 aPos;  // w: the copy
uniform int uInstanceBase;
uniform mat4 uLightViewProj;
void main() {
    int i = (uInstanceBase + int(aPos.w)) * 4;
    vec4 p = vec4(aPos.xyz, 1.0);
    vec4 w = vec4(dot(InstanceTexel(i), p), dot(InstanceTexel(i + 1), p),
                  dot(InstanceTexel(i + 2), p), 1.0);
    gl_Position = uLightViewProj * w;
}
)";

inline const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// Lines, trails and billboard particles: world-space vertices built on the CPU, unlit.
inline const char* kFxVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPos;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

inline const std::string kFxFragment = std::string(R"(#version 330 core
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uRound;
)") + kFog + R"(out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    if (uRound == 1) c.a *= smoothstep(0.5, 0.38, length(vUv - vec2(0.5)));
    if (c.a <= 0.003) discard;
    c.rgb = ApplyFog(c.rgb, vWorld);
    fragColor = c;
}
)";

// The 2D overlay: pixel positions, origin bottom-left.
inline const char* kOverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline const char* kOverlayFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace engine::shaders
