#pragma once
// Easing: how a tween's progress (0 to 1 in time) maps to progress in value, by name or by a curve.
#include <cstdint>
#include <vector>

namespace engine {

// The standard easing family. Back and elastic leave 0..1 on the way and land exactly on 1.
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
};

// What a tween eases with when nobody says otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// The back easings' overshoot unless one is given (about 10 % past the end for OutBack).
inline constexpr float kDefaultOvershoot = 1.70158f;

// Eased progress for t in [0, 1]; t outside is clamped.
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);

// An authored easing: keys of (time, value), usually from (0, 0) to (1, 1), evaluated between them.
struct EaseCurve {
    struct Key {
        float time = 0.f;
        float value = 0.f;
        // Slopes on either side of the key; used only by Shape::Slopes.
        float inSlope = 0.f;
        float outSlope = 0.f;
    };
    enum class Shape : uint8_t {
        Linear,  // straight lines between keys
        Smooth,  // cubic through the keys, slopes taken from the neighbouring keys
        Slopes,  // cubic with the slopes stored on the keys
    };

    std::vector<Key> keys;
    Shape shape = Shape::Smooth;

    // Value at time t; before the first key or after the last the end values hold. With no keys the
    // curve is the identity, so an empty curve behaves as linear easing.
    float Evaluate(float t) const;
};

}  // namespace engine
