/*
 * Reads a list of [time, value] pairs into an easing curve, refusing times that do not rise within
 * 0 to 1 and lists with fewer than two keys.
 */
#include "content/base/ease_curve_field.h"

namespace content {

engine::EaseCurve ReadEaseCurve(const Field& f) {
    engine::EaseCurve curve;
    // Below any allowed time, so a first key at 0 passes.
    float last = -1.f;
    for (size_t i = 0; i < f.size(); ++i) {
        engine::Vec2 key = f[i].Vec2();
        if (key.x < 0.f || key.x > 1.f || key.x <= last)
            f[i].Fail("expected [time, value] with rising times in 0..1");
        last = key.x;
        curve.keys.push_back({key.x, key.y});
    }
    if (curve.keys.size() < 2) f.Fail("expected at least two keys");
    return curve;
}

}  // namespace content
