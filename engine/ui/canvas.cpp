/*
 * Derives the canvas scale from the current screen size and registers the canvas with the UI
 * system while it is enabled. The setters only store settings. canvasRect() asks scaleFactor(),
 * which raises naturalScaleFactor() to the minimum, so a resize takes effect at the next query.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Canvas::SetReferenceResolution(Vec2 resolution, float match) {
    d_.referenceResolution = resolution;
    d_.match = Clamp01(match);
    d_.fit = false;
}

void Canvas::SetFitResolution(Vec2 resolution) {
    d_.referenceResolution = resolution;
    d_.fit = true;
}

void Canvas::SetConstantScale(float scaleFactor) {
    // A zero reference is what sends naturalScaleFactor() to the constant.
    d_.referenceResolution = Vec2{0.f};
    d_.constantScale = scaleFactor;
}

float Canvas::naturalScaleFactor() const {
    Vec2 ref = d_.referenceResolution;
    int w = Screen::Width(), h = Screen::Height();
    if (ref.x <= 0.f || ref.y <= 0.f || w <= 0 || h <= 0) return d_.constantScale;
    if (d_.fit) {
        // Long side against long side, so an upright screen gets the upright twin of the reference.
        float refLong = std::max(ref.x, ref.y), refShort = std::min(ref.x, ref.y);
        float screenLong = float(std::max(w, h)), screenShort = float(std::min(w, h));
        // The smaller ratio keeps both sides inside: a 1920 x 1080 reference on a 1080 x 2400
        // screen gives min(1.25, 1) = 1.
        return std::min(screenLong / refLong, screenShort / refShort);
    }
    // Blending logarithms lets opposite ratios cancel: 2 and 0.5 at match 0.5 give exp2(0) = 1,
    // where a plain average gives 1.25.
    float lw = std::log2(float(w) / ref.x), lh = std::log2(float(h) / ref.y);
    return std::exp2(LerpUnclamped(lw, lh, d_.match));
}

float Canvas::scaleFactor() const {
    float s = naturalScaleFactor();
    if (s >= d_.minScale) return s;
    if (!reportedSmall_) {
        reportedSmall_ = true;
        Vec2 ref = d_.referenceResolution * d_.minScale;
        int least = int(std::ceil(std::min(ref.x, ref.y))), most = int(std::ceil(std::max(ref.x, ref.y)));
        Log::Info("The window (" + std::to_string(Screen::Width()) + " x " +
                  std::to_string(Screen::Height()) + " pixels) is smaller than the interface needs (" +
                  std::to_string(most) + " x " + std::to_string(least) + ", or " + std::to_string(least) +
                  " x " + std::to_string(most) + " upright); some of it may not fit");
    }
    return d_.minScale;
}

Rect2D Canvas::canvasRect() const {
    float s = scaleFactor();
    // The division below needs a positive scale; otherwise the rectangle is default-constructed.
    if (s <= 0.f) return {};
    return {Vec2{0.f}, Vec2{float(Screen::Width()), float(Screen::Height())} / s};
}

void Canvas::OnEnable() {
    World::Current().EnsureSubsystem<UISystem>().AddCanvas(this);
}

void Canvas::OnDisable() {
    // Looks the system up without ensuring it, and skips removal when there is none.
    if (auto* ui = World::Current().GetSubsystem<UISystem>()) ui->RemoveCanvas(this);
}

}  // namespace engine
