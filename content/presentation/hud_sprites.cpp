/*
 * Draws the HUD's small pictures in code, without image files. Each shape is a function giving the
 * signed distance from a point to its outline, and one routine samples it at every texel and turns
 * the distance into fill, outline and soft edges. Coordinates run from 0 to 1 with y upwards, so
 * shapes don't depend on the resolution. The tick is made once and kept; arrows and hands take
 * colours as arguments and are drawn anew on each call.
 */
#include "content/presentation/hud_sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/texture.h"

namespace content {

namespace {

using engine::Vec2;

// Projects `p` onto the line and clamps to the ends, which gives strokes round caps: for a segment
// from (0, 0) to (1, 0), the point (2, 0) is measured from (1, 0) and gets 1. The ends must
// differ, because the squared length is a divisor.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
    return glm::length(p - (a + ab * t));
}

// Shrinks the box by `r`, measures to that, then takes `r` off again, which rounds the corners.
// Inside, the larger component of `q` gives the negative depth. `r` must not exceed half the
// shorter side, or the half size turns negative.
float RoundBoxDistance(Vec2 p, Vec2 min, Vec2 max, float r) {
    Vec2 c = (min + max) * 0.5f, h = (max - min) * 0.5f - Vec2{r};
    Vec2 q = glm::abs(p - c) - h;
    return glm::length(glm::max(q, Vec2{0.f})) + std::min(std::max(q.x, q.y), 0.f) - r;
}

// A picture from a signed distance (negative inside, in picture units 0..1): `fill` inside, `edge`
// in a band of width `outline` around it, soft by about a texel.
engine::Sprite ShapeSprite(int n, const std::function<float(Vec2)>& distance, engine::Color fill,
                           engine::Color edge, float outline) {
    std::vector<uint8_t> px(size_t(n * n * 4));
    const float texel = 1.f / float(n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            Vec2 p{(float(x) + 0.5f) * texel, (float(y) + 0.5f) * texel};
            float d = distance(p);
            // Coverage across one texel: 0.5 exactly on the outline, 1 from half a texel inside
            // and 0 from half a texel outside. `outer` does the same for the outline's far edge.
            float inside = std::clamp(0.5f - d / texel, 0.f, 1.f);
            float outer = std::clamp(0.5f - (d - outline) / texel, 0.f, 1.f);
            engine::Color c = engine::Lerp(edge, fill, inside);
            c.a *= outer;
            size_t i = size_t((y * n + x) * 4);
            // Components have to lie within 0 to 1; a larger one would wrap around in the cast to
            // a byte.
            px[i + 0] = uint8_t(std::lround(c.r * 255.f));
            px[i + 1] = uint8_t(std::lround(c.g * 255.f));
            px[i + 2] = uint8_t(std::lround(c.b * 255.f));
            px[i + 3] = uint8_t(std::lround(c.a * 255.f));
        }
    return engine::Sprite::Of(engine::Texture::Create(n, n, px.data()));
}

}  // namespace

engine::Sprite ArrowSprite(float angle, engine::Color fill, engine::Color outline) {
    const float c = std::cos(angle), s = std::sin(angle);
    return ShapeSprite(
        64,
        [c, s](Vec2 p) {
            // Turned back to point right: a wide head with a notch in its tail.
            Vec2 q = p - Vec2{0.5f};
            // Rotates the sample by minus `angle` instead of rotating the shape. At a quarter
            // turn, the point 0.36 above the centre maps to (0.86, 0.5), the tip, so the arrow
            // points up.
            q = Vec2{q.x * c + q.y * s, -q.x * s + q.y * c} + Vec2{0.5f};
            const Vec2 tip{0.86f, 0.5f}, top{0.2f, 0.82f}, notch{0.36f, 0.5f}, bottom{0.2f, 0.18f};
            const Vec2 ring[] = {tip, top, notch, bottom};
            float edge = 1e9f;
            bool inside = false;
            // `j` trails `i` and starts at the last corner, so the ring closes. Each side crossed
            // by a ray to the right flips `inside`; the first test also guarantees that the two
            // heights differ before the division.
            for (int i = 0, j = 3; i < 4; j = i++) {
                Vec2 a = ring[i], b = ring[j];
                edge = std::min(edge, SegmentDistance(q, a, b));
                if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x)
                    inside = !inside;
            }
            return inside ? -edge : edge;
        },
        fill, outline, 0.06f);
}

engine::Sprite TickSprite() {
    static engine::Sprite sprite = ShapeSprite(
        64,
        [](Vec2 p) {
            // Two strokes share the corner at (0.42, 0.26). Taking off 0.08 makes them 0.16 wide.
            float d = std::min(SegmentDistance(p, {0.18f, 0.52f}, {0.42f, 0.26f}),
                               SegmentDistance(p, {0.42f, 0.26f}, {0.84f, 0.76f}));
            return d - 0.08f;
        },
        engine::Color::White(), engine::Color::White(), 0.f);
    return sprite;
}

engine::Sprite HandSprite(engine::Color hand, engine::Color outline) {
    return ShapeSprite(
        128,
        [](Vec2 p) {
            // The index finger up, three folded fingers and the thumb on the palm.
            float finger = SegmentDistance(p, {kHandTipX, 0.56f}, {kHandTipX, kHandTipY - 0.08f}) - 0.08f;
            float palm = RoundBoxDistance(p, {0.32f, 0.1f}, {0.8f, 0.56f}, 0.1f);
            float knuckles = std::min({SegmentDistance(p, {0.56f, 0.5f}, {0.56f, 0.58f}) - 0.075f,
                                       SegmentDistance(p, {0.7f, 0.46f}, {0.7f, 0.52f}) - 0.07f});
            float thumb = SegmentDistance(p, {0.36f, 0.3f}, {0.2f, 0.44f}) - 0.07f;
            // The minimum merges the parts into one shape, so the outline follows the whole hand
            // and no seams show where parts overlap.
            return std::min({finger, palm, knuckles, thumb});
        },
        hand, outline, 0.035f);
}

}  // namespace content
