#pragma once
// Scene-wide drawing settings: fog, ambient light, shadows, the view's resolution. Plain data that game code
// changes at run time (fog end during a look-around, shadows and resolution by measured frame rate); the
// renderer reads it every frame. Works without a renderer.
#include "engine/core/color.h"

namespace engine {

struct RenderSettings {
    // Linear fog by distance from the camera: none before fogStart, all fog colour from fogEnd on.
    bool fog = false;
    Color fogColor = Color::Hex(0xb8c8d8);
    float fogStart = 20.f;
    float fogEnd = 120.f;

    Color ambientLight{0.45f, 0.45f, 0.5f, 1.f};

    bool shadows = true;
    // Shadows are drawn up to this distance from the camera.
    float shadowDistance = 60.f;
    // How dark a full shadow is, 0 (none) to 1 (no direct light at all).
    float shadowStrength = 0.6f;
    int shadowMapSize = 2048;

    // The 3D view is drawn at this fraction of the screen's size and scaled up to it; the overlay
    // is always drawn at full size. Kept within [kMinRenderScale, 1].
    float renderScale = 1.f;
    static constexpr float kMinRenderScale = 0.25f;

    // The settings in force; tests can reset them.
    static RenderSettings& Current();
    static void Reset();
};

}  // namespace engine
