#pragma once
// The 2D overlay drawn over the 3D scene: screen-space quads, in the order they were added.
// The UI toolkit fills it; the renderer draws it after the scene each frame.
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vector.h"
#include "engine/render/texture.h"

namespace engine {

struct OverlayQuad {
    Vec2 min{0.f};  // screen pixels, origin bottom-left
    Vec2 max{0.f};
    Vec2 uvMin{0.f};
    Vec2 uvMax{1.f};
    Color color = Color::White();
    std::shared_ptr<Texture> texture;  // null: plain colour
};

class OverlayBatch {
public:
    void Add(const OverlayQuad& q) { quads_.push_back(q); }
    void Clear() { quads_.clear(); }
    const std::vector<OverlayQuad>& quads() const { return quads_; }

private:
    std::vector<OverlayQuad> quads_;
};

// Something that draws into the overlay (the UI). Registered with the renderer; called in order of
// registration, once per drawn frame, after the scene.
class OverlaySource {
public:
    virtual ~OverlaySource() = default;
    virtual void FillOverlay(OverlayBatch& batch) = 0;
};

// Registry of overlay sources that the renderer reads. Sources unregister themselves when they go.
class Overlay {
public:
    static void AddSource(OverlaySource* source);
    static void RemoveSource(OverlaySource* source);
    static const std::vector<OverlaySource*>& Sources();
    // Asks every source for its quads (the renderer calls this; tests can too, headless).
    static void Collect(OverlayBatch& batch);
};

}  // namespace engine
