#pragma once
// The renderer: draws the scene through the main camera, then the overlay, once per frame (the
// world's Render slot). Install it only where something is to be seen; it needs an OpenGL 3.3 core
// context made current by whoever owns the window (engine/platform's Window):
//   engine::Window window({...});
//   auto& renderer = world.AddSubsystem<engine::Renderer>();
//   world.SetRendering(true);
// Frames are drawn into an offscreen target of the screen's size (Screen::Width/Height), which
// screenshots and tests read back; with SetPresent(true) each frame is also copied to the window.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/subsystem.h"

namespace engine {

class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;           // drawn in the main pass
    int shadowCasters = 0;           // drawn into the shadow map
    int culled = 0;                  // renderers outside the view
    bool stillShadowsDrawn = false;  // the map of still casters was drawn afresh
};

class Renderer : public Subsystem {
public:
    // Throws RenderError when no suitable context is current.
    Renderer();
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Render() override;
    // Draws one frame now (what Render does; benchmarks and tests call it directly).
    void DrawFrame();
    void SetPresent(bool present) { present_ = present; }

    // Between game frames (see frame_blend.h): with blending on, each game frame begins by noting
    // where every drawable stands, and a drawing shows things `amount` of the way from there to where
    // they are now. Off (the default), drawings show the last game frame as it is.
    void SetBlending(bool on);
    void SetBlendAmount(float amount);
    void BeginFrame() override;

    // Without a picture (a headless run that saves only its last frame), a drawing keeps up only what
    // later pictures depend on, the shadow map of still casters, and draws nothing else.
    void SetPicture(bool on) { picture_ = on; }

    // The last drawn frame: RGBA, rows from the bottom; width() x height().
    std::vector<uint8_t> ReadPixels() const;
    Color ReadPixel(int x, int y) const;
    int width() const;
    int height() const;
    // The largest frame side this device can draw into, in pixels.
    static int MaxFrameSize();
    // Writes the last frame as PNG. Throws RenderError naming the file.
    void SaveScreenshot(const std::string& path) const;

    const RenderStats& stats() const { return stats_; }

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
    RenderStats stats_;
    bool present_ = false;
    bool picture_ = true;
};

}  // namespace engine
