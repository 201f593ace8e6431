/*
 * Paints the crane picture in memory and assembles the pad from simple meshes. For the picture,
 * CraneIconPixels hands Canvas a series of shape tests with their colours; later shapes cover
 * earlier ones, so the order of the Paint calls is the depth order. CraneIconSprite turns the
 * resulting bytes into a texture. The pad shares nothing with the picture: its ground plan scales
 * with pad.size, while its heights and the thickness of its posts are fixed.
 */
#include "content/upgrades/upgrade_looks.h"

#include <cmath>
#include <functional>
#include <vector>

#include "content/base/looks.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"

namespace content {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr int kIconSize = 128;
constexpr int kSamples = 3;  // per axis, for smooth edges

// A picture painted shape by shape in unit coordinates (0..1, y up), each shape blended over the last.
class Canvas {
public:
    // All pixels start fully transparent, so whatever no shape touches, such as the corners
    // outside the rounded square, stays see-through.
    explicit Canvas(int size) : size_(size), px_(size_t(size * size), Color{0.f, 0.f, 0.f, 0.f}) {}

    // Tests nine points in each pixel and uses the share that falls inside as coverage: 3 hits of
    // 9 lay the colour on at a third of its alpha.
    void Paint(const std::function<bool(Vec2)>& inside, const std::function<Color(Vec2)>& color) {
        const int n = size_;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                int hits = 0;
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx) {
                        // Samples sit at 1/6, 1/2 and 5/6 of the pixel on each axis, then are
                        // divided by n to reach unit coordinates.
                        Vec2 p{(float(x) + (float(sx) + 0.5f) / kSamples) / n,
                               (float(y) + (float(sy) + 0.5f) / kSamples) / n};
                        hits += inside(p) ? 1 : 0;
                    }
                if (hits == 0) continue;
                // The colour is asked once, at the centre, which can lie outside the shape on an
                // edge pixel; colour functions must cope with such points.
                Vec2 centre{(float(x) + 0.5f) / n, (float(y) + 0.5f) / n};
                Color c = color(centre);
                float a = c.a * float(hits) / float(kSamples * kSamples);
                Color& dst = px_[size_t(y * n + x)];
                // Blends with straight alpha. Half coverage over an opaque pixel gives an even mix
                // and stays opaque; over an empty pixel the division restores the pure colour, so
                // edges do not darken. The test in mix avoids dividing by zero when both are
                // transparent.
                float outA = a + dst.a * (1.f - a);
                auto mix = [&](float s, float d) {
                    return outA > 0.f ? (s * a + d * dst.a * (1.f - a)) / outA : 0.f;
                };
                dst = Color{mix(c.r, dst.r), mix(c.g, dst.g), mix(c.b, dst.b), outA};
            }
    }
    void Paint(const std::function<bool(Vec2)>& inside, Color color) {
        Paint(inside, [color](Vec2) { return color; });
    }

    // Rows bottom first, as textures take them.
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> bytes(px_.size() * 4);
        // Clamps before scaling, so a channel above 1 ends at 255 instead of wrapping round.
        auto byte = [](float v) { return uint8_t(std::lround(engine::Clamp01(v) * 255.f)); };
        for (size_t i = 0; i < px_.size(); ++i) {
            bytes[i * 4 + 0] = byte(px_[i].r);
            bytes[i * 4 + 1] = byte(px_[i].g);
            bytes[i * 4 + 2] = byte(px_[i].b);
            bytes[i * 4 + 3] = byte(px_[i].a);
        }
        return bytes;
    }

private:
    int size_;
    std::vector<Color> px_;
};

// Finds the nearest point of the box shrunk by r and accepts p within r of it, which rounds the
// corners. The radius must not exceed half the shorter side, or the clamp limits would cross.
auto RoundedBox(Vec2 min, Vec2 max, float r) {
    return [=](Vec2 p) {
        Vec2 q{std::clamp(p.x, min.x + r, max.x - r), std::clamp(p.y, min.y + r, max.y - r)};
        return glm::length(p - q) <= r;
    };
}
auto Disc(Vec2 c, float r) {
    return [=](Vec2 p) { return glm::length(p - c) <= r; };
}
// A segment from a to b, `width` thick, with round ends.
auto Bar(Vec2 a, Vec2 b, float width) {
    // Projects p onto the segment and holds t within 0 to 1, so points past an end are measured
    // from that end. The two ends must differ, since the squared length is a divisor.
    return [=](Vec2 p) {
        Vec2 ab = b - a;
        float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
        return glm::length(p - (a + ab * t)) <= width * 0.5f;
    };
}

}  // namespace

std::vector<uint8_t> CraneIconPixels(const CraneIcon& icon, int size) {
    Canvas c(size);
    c.Paint(RoundedBox({0.02f, 0.02f}, {0.98f, 0.98f}, 0.14f),
            [&](Vec2 p) { return engine::Lerp(icon.background.bottom, icon.background.top, p.y); });
    Color shadow{0.f, 0.f, 0.f, 0.25f};
    c.Paint(RoundedBox({0.08f, 0.1f}, {0.9f, 0.14f}, 0.02f), shadow);

    // Boom from the turret to a tip further out the longer the crane's reach, the magnet hanging below.
    Vec2 base{0.44f, 0.44f};
    // A reach of 0.2 puts the tip at x 0.576, a reach of 1 at 0.88. The magnet's right edge then
    // lies at 0.96, still inside the background square.
    Vec2 tip{0.5f + 0.38f * icon.reach, 0.86f};
    Vec2 magnet{tip.x, 0.31f};
    // The cable goes first so that the disc at the boom's tip hides its upper end.
    c.Paint(Bar({tip.x, tip.y}, {magnet.x, magnet.y + 0.05f}, 0.014f), icon.magnet);
    c.Paint(Bar(base, tip, 0.07f), icon.arm);
    c.Paint(Disc(tip, 0.035f), icon.arm);
    c.Paint(RoundedBox({magnet.x - 0.08f, magnet.y - 0.035f}, {magnet.x + 0.08f, magnet.y + 0.035f}, 0.02f),
            icon.magnet);

    // The body is painted over the foot of the boom; the pivot disc comes after it and so stays
    // visible.
    c.Paint(RoundedBox({0.1f, 0.22f}, {0.62f, 0.44f}, 0.04f), icon.body);
    c.Paint(RoundedBox({0.13f, 0.42f}, {0.36f, 0.64f}, 0.04f), icon.body);
    c.Paint(RoundedBox({0.16f, 0.46f}, {0.33f, 0.6f}, 0.025f), icon.cab);
    c.Paint(Disc(base, 0.05f), icon.arm);
    // Each wheel overlaps the lower edge of the body, and its hub is laid on top in the body
    // colour.
    for (float x : {0.2f, 0.36f, 0.52f}) {
        c.Paint(Disc({x, 0.2f}, 0.075f), icon.magnet);
        c.Paint(Disc({x, 0.2f}, 0.03f), icon.body);
    }
    return c.Bytes();
}

engine::Sprite CraneIconSprite(const CraneIcon& icon) {
    // The raw bytes carry no dimensions, so picture and texture must use the same size.
    std::vector<uint8_t> bytes = CraneIconPixels(icon, kIconSize);
    return engine::Sprite::Of(engine::Texture::Create(kIconSize, kIconSize, bytes.data()));
}

void BuildPadModel(engine::GameObject* parent, const UpgradePad& pad) {
    engine::Transform* at = &parent->transform();
    // For a pad of 2.4 metres, half is 1.2 and the rim 0.168.
    float s = pad.size, half = s * 0.5f, rim = s * 0.07f;
    auto block = [&](const char* name, Color color, Vec3 position, Vec3 scale, float yaw = 0.f) {
        engine::GameObject* obj =
            MeshObject(name, at, engine::Mesh::Box(), ColorMaterial(color, std::string("Pad") + name),
                       position, scale, {0.f, yaw, 0.f});
        obj->GetComponent<engine::MeshRenderer>()->castShadows = false;
    };
    block("Base", pad.base, {0.f, 0.03f, 0.f}, {s, 0.06f, s});
    for (float side : {-1.f, 1.f}) {
        // Moving the strip in by half its width keeps its outer edge flush with the slab: 1.116 +
        // 0.084 = 1.2.
        block("BorderX", pad.border, {0.f, 0.07f, side * (half - rim * 0.5f)}, {s, 0.04f, rim});
        block("BorderZ", pad.border, {side * (half - rim * 0.5f), 0.07f, 0.f}, {rim, 0.04f, s});
    }
    // Chevrons: two arms each, meeting at the front.
    float arm = s * 0.36f, thick = s * 0.09f;
    for (float z : {-0.22f * s, 0.1f * s}) {
        for (float side : {-1.f, 1.f}) {
            // An arm turned by 45 degrees reaches about 0.35 of its length to each side of its
            // centre, so with this offset the two inner ends meet on the middle line.
            Vec3 centre{side * arm * 0.35f, 0.08f, z};
            block("Chevron", pad.marks, centre, {thick, 0.03f, arm}, side * -45.f);
        }
    }
    // The four posts share one material and, unlike the blocks, keep their default shadow setting.
    std::shared_ptr<engine::Material> post = ColorMaterial(pad.border, "PadPost");
    for (float x : {-1.f, 1.f})
        for (float z : {-1.f, 1.f})
            MeshObject("Post", at, engine::Mesh::Cylinder(), post,
                       {x * (half - rim), 0.35f, z * (half - rim)}, {0.16f, 0.7f, 0.16f});
}

}  // namespace content
