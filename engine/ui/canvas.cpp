#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/input.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Canvas::SetReferenceResolution(Vec2 resolution, float match) {
    d_.referenceResolution = resolution;
    d_.match = Clamp01(match);
}

void Canvas::SetConstantScale(float scaleFactor) {
    d_.referenceResolution = Vec2{0.f};
    d_.constantScale = scaleFactor;
}

float Canvas::scaleFactor() const {
    Vec2 ref = d_.referenceResolution;
    int w = Screen::Width(), h = Screen::Height();
    if (ref.x <= 0.f || ref.y <= 0.f || w <= 0 || h <= 0) return d_.constantScale;
    float lw = std::log2(float(w) / ref.x), lh = std::log2(float(h) / ref.y);
    return std::exp2(LerpUnclamped(lw, lh, d_.match));
}

Rect2D Canvas::canvasRect() const {
    float s = scaleFactor();
    if (s <= 0.f) return {};
    return {Vec2{0.f}, Vec2{float(Screen::Width()), float(Screen::Height())} / s};
}

void Canvas::OnEnable() {
    World::Current().EnsureSubsystem<UISystem>().AddCanvas(this);
}

void Canvas::OnDisable() {
    if (auto* ui = World::Current().GetSubsystem<UISystem>()) ui->RemoveCanvas(this);
}

}  // namespace engine
