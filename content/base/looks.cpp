/*
 * Makes small pictures pixel by pixel and wraps the engine calls that create UI and scene objects.
 * The picture functions fill an RGBA buffer of four bytes a pixel, row by row, pass each computed
 * channel through one clamping conversion, and hand the buffer to the engine as a texture. The UI
 * helpers all come down to one function that creates the object and sets its rectangle; images and
 * labels are then added to an object that already exists. The scene helpers set local transforms,
 * so positions are relative to the parent.
 */
#include "content/base/looks.h"

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"

namespace content {

namespace {
uint8_t Byte(float v) {
    return uint8_t(std::lround(engine::Clamp01(v) * 255.f));
}
}  // namespace

engine::Sprite GradientSprite(const Gradient& g) {
    constexpr int w = 64, h = 64;
    std::vector<uint8_t> px(size_t(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Divides by h - 1 so that the last row, 63, reaches exactly 1 and gets the pure top
            // colour.
            float t = float(y) / float(h - 1);  // row 0 is the bottom
            engine::Color c = engine::Lerp(g.bottom, g.top, t);
            // Broad diagonal stripes, a few percent lighter, so a splash reads as a picture.
            float stripe = ((x + y) / 8) % 2 == 0 ? 1.06f : 1.f;
            // The stripe comes from whole-number division: x + y from 0 to 7 gives 0 and the
            // lighter factor, 8 to 15 gives 1 and the plain colour, so each band spans eight
            // pixels along a row.
            size_t i = size_t((y * w + x) * 4);
            px[i + 0] = Byte(c.r * stripe);
            px[i + 1] = Byte(c.g * stripe);
            px[i + 2] = Byte(c.b * stripe);
            // Alpha takes no stripe factor, so a translucent gradient stays evenly translucent.
            px[i + 3] = Byte(c.a);
        }
    // Half a texel in from each edge, so filtering never wraps the top row into the bottom one.
    engine::Vec2 inset{0.5f / w, 0.5f / h};
    // With 64 pixels a side the inset is 0.0078, so the sprite covers 0.0078 to 0.9922 of the
    // texture each way.
    return engine::Sprite::Of(engine::Texture::Create(w, h, px.data()), inset, engine::Vec2{1.f} - inset);
}

std::shared_ptr<engine::Texture> StripeTexture(engine::Color base) {
    constexpr int w = 2, h = 8;
    std::vector<uint8_t> px(size_t(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows 0 to 3 keep the full colour and rows 4 to 7 drop to 70 percent, one light and
            // one dark band per repeat.
            float f = y < h / 2 ? 1.f : 0.7f;
            size_t i = size_t((y * w + x) * 4);
            px[i + 0] = Byte(base.r * f);
            px[i + 1] = Byte(base.g * f);
            px[i + 2] = Byte(base.b * f);
            // The alpha of the base colour is ignored: the bands are opaque.
            px[i + 3] = 255;
        }
    // Nearest filtering keeps the edge between the bands sharp; blending would smear eight rows
    // into a soft wave.
    return engine::Texture::Create(w, h, px.data(), engine::TextureFilter::Nearest);
}

engine::Sprite DiscSprite() {
    // Built on the first call and kept for the rest of the run; later calls wrap the same texture
    // in a new sprite.
    static std::shared_ptr<engine::Texture> texture = [] {
        constexpr int n = 64;
        std::vector<uint8_t> px(size_t(n * n * 4));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Maps pixel centres to -1 to 1 around the middle: x = 0 gives -0.984 and x = 63
                // gives 0.984, so the disc is symmetric.
                float dx = (float(x) + 0.5f) / n * 2.f - 1.f, dy = (float(y) + 0.5f) / n * 2.f - 1.f;
                float d = std::sqrt(dx * dx + dy * dy);
                size_t i = size_t((y * n + x) * 4);
                // White even where the pixel is clear, so filtering at the rim blends no dark
                // colour in.
                px[i] = px[i + 1] = px[i + 2] = 255;
                // Full alpha up to d = 0.9375, then a fall to zero at d = 1, about two pixels of
                // the 32-pixel radius. Beyond the rim the value is negative and the clamp makes it
                // 0.
                px[i + 3] = Byte((1.f - d) * 16.f);
            }
        return engine::Texture::Create(n, n, px.data());
    }();
    return engine::Sprite::Of(texture);
}

engine::GameObject* UIObject(const std::string& name, engine::GameObject* parent, engine::Vec2 anchorMin,
                             engine::Vec2 anchorMax, engine::Vec2 pivot, engine::Vec2 position,
                             engine::Vec2 size) {
    // A null parent is allowed and creates the object without one.
    engine::GameObject* obj = engine::CreateObject(name, parent ? &parent->transform() : nullptr);
    auto* rect = obj->AddComponent<engine::UIRect>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot(pivot);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return obj;
}

engine::GameObject* UIObject(const std::string& name, engine::GameObject* parent, const RectLayout& rect) {
    return UIObject(name, parent, rect.anchorMin, rect.anchorMax, rect.pivot, rect.position, rect.size);
}

engine::GameObject* UIFill(const std::string& name, engine::GameObject* parent) {
    // The anchors span the whole parent and the size is added to that span, so a zero size matches
    // the parent exactly.
    return UIObject(name, parent, {0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
}

engine::Image* AddImage(engine::GameObject* obj, engine::Color color, engine::Sprite sprite) {
    auto* image = obj->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetSprite(std::move(sprite));
    return image;
}

engine::Text* AddText(engine::GameObject* obj, const std::string& text, float size, engine::Color color,
                      bool bold, engine::TextAlign align) {
    auto* label = obj->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetBold(bold);
    label->SetAlignment(align);
    // Labels stay out of raycasts, so text lying over a control does not catch the pointer meant
    // for it.
    label->SetRaycastTarget(false);
    return label;
}

engine::Transform* Node(const std::string& name, engine::Transform* parent, engine::Vec3 position) {
    engine::GameObject* obj = engine::CreateObject(name, parent);
    obj->transform().SetLocalPosition(position);
    return &obj->transform();
}

engine::GameObject* MeshObject(const std::string& name, engine::Transform* parent,
                               std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                               engine::Vec3 position, engine::Vec3 scale, engine::Vec3 euler) {
    engine::GameObject* obj = engine::CreateObject(name, parent);
    obj->transform().SetLocalPosition(position);
    obj->transform().SetLocalScale(scale);
    obj->transform().SetLocalEulerAngles(euler);
    obj->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return obj;
}

std::shared_ptr<engine::Material> ColorMaterial(engine::Color color, const std::string& name) {
    return engine::Material::Create(color, nullptr, name);
}

}  // namespace content
