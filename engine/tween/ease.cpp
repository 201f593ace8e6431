/*
 * Turns a tween's progress into eased progress, either from a named formula or from an authored
 * list of keys. The named path clamps its input and then picks a closed formula, with the power
 * curves sharing a few small helpers. The key path holds the end values outside its range, finds
 * the segment around the time, and blends across it linearly or with a cubic. Nothing here keeps
 * state between calls.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>

#include "engine/core/vector.h"

namespace engine {
namespace {

float Pow(float x, int n) {
    float r = 1.f;
    for (int i = 0; i < n; ++i) r *= x;
    return r;
}
float In(float t, int n) {
    return Pow(t, n);
}
// In mirrored about the centre: Out(0.5, 2) is 1 - 0.25 = 0.75.
float Out(float t, int n) {
    return 1.f - Pow(1.f - t, n);
}
// The factor 2^(n-1) makes the halves meet: for n = 3 the first half reaches 4 * 0.125 = 0.5 at
// the middle, and the second starts from 1 - 1/2.
float InOut(float t, int n) {
    return t < 0.5f ? Pow(2.f, n - 1) * Pow(t, n) : 1.f - Pow(-2.f * t + 2.f, n) / 2.f;
}

}  // namespace

float Evaluate(Ease ease, float t, float s) {
    t = std::clamp(t, 0.f, 1.f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.f - std::cos(t * kPi / 2.f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.f) / 2.f;
        case Ease::InQuad:
            return In(t, 2);
        case Ease::OutQuad:
            return Out(t, 2);
        case Ease::InOutQuad:
            return InOut(t, 2);
        case Ease::InCubic:
            return In(t, 3);
        case Ease::OutCubic:
            return Out(t, 3);
        case Ease::InOutCubic:
            return InOut(t, 3);
        case Ease::InQuart:
            return In(t, 4);
        case Ease::OutQuart:
            return Out(t, 4);
        case Ease::InOutQuart:
            return InOut(t, 4);
        // The exponential curves never reach their ends on their own; pin them.
        case Ease::InExpo:
            return t == 0.f ? 0.f : std::exp2(10.f * t - 10.f);
        case Ease::OutExpo:
            return t == 1.f ? 1.f : 1.f - std::exp2(-10.f * t);
        case Ease::InOutExpo:
            if (t == 0.f || t == 1.f) return t;
            return t < 0.5f ? std::exp2(20.f * t - 10.f) / 2.f : (2.f - std::exp2(-20.f * t + 10.f)) / 2.f;
        case Ease::InBack:
            // Negative early on: with s = 1 and t = 0.25 this gives 0.03125 - 0.0625 = -0.03125.
            return (s + 1.f) * t * t * t - s * t * t;
        case Ease::OutBack: {
            float u = t - 1.f;
            return 1.f + (s + 1.f) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            // Both halves use the same c, so they meet: at t = 0.5, u is -1 and the result is 0.5
            // whatever c is.
            float c = s * 1.525f;
            if (t < 0.5f) return (2.f * t) * (2.f * t) * ((c + 1.f) * 2.f * t - c) / 2.f;
            float u = 2.f * t - 2.f;
            return (u * u * ((c + 1.f) * u + c) + 2.f) / 2.f;
        }
        case Ease::InElastic: {
            // At t = 0 the formula alone would leave about -0.0005.
            if (t == 0.f || t == 1.f) return t;
            const float c = 2.f * kPi / 3.f;
            return -std::exp2(10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * c);
        }
        case Ease::OutElastic: {
            if (t == 0.f || t == 1.f) return t;
            const float c = 2.f * kPi / 3.f;
            return std::exp2(-10.f * t) * std::sin((t * 10.f - 0.75f) * c) + 1.f;
        }
        case Ease::InOutElastic: {
            if (t == 0.f || t == 1.f) return t;
            const float c = 2.f * kPi / 4.5f;
            return t < 0.5f ? -(std::exp2(20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * c)) / 2.f
                            : std::exp2(-20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * c) / 2.f + 1.f;
        }
    }
    return t;
}

float EaseCurve::Evaluate(float t) const {
    if (keys.empty()) return t;
    // Past these two tests t lies strictly inside the key range, so a second key exists and the
    // search stops before the end. Keys must be sorted by time.
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Keys are few (an authored curve), a linear search is the fastest there is.
    size_t i = 1;
    while (keys[i].time < t) ++i;
    // Here a.time < t <= b.time. Two keys at the same time make a step: t on it still gives the
    // first key's value.
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    float span = b.time - a.time;
    if (span <= 0.f) return b.value;
    float u = (t - a.time) / span;
    if (shape == Shape::Linear) return a.value + (b.value - a.value) * u;

    float ma, mb;  // slopes in value per unit of time
    if (shape == Shape::Slopes) {
        ma = a.outSlope;
        mb = b.inSlope;
    } else {
        // Slope between the two neighbours, one-sided at the ends. Keys (0, 0), (0.5, 1), (1, 1)
        // give 2, 1 and 0.
        auto slope = [&](size_t k) {
            size_t lo = k == 0 ? 0 : k - 1;
            size_t hi = std::min(k + 1, keys.size() - 1);
            float dt = keys[hi].time - keys[lo].time;
            return dt > 0.f ? (keys[hi].value - keys[lo].value) / dt : 0.f;
        };
        ma = slope(i - 1);
        mb = slope(i);
    }
    // Cubic Hermite on the segment.
    float u2 = u * u, u3 = u2 * u;
    // The slopes are per unit of time but u runs 0 to 1 over the segment, hence the factor span.
    return (2.f * u3 - 3.f * u2 + 1.f) * a.value + (u3 - 2.f * u2 + u) * span * ma +
           (-2.f * u3 + 3.f * u2) * b.value + (u3 - u2) * span * mb;
}

}  // namespace engine
