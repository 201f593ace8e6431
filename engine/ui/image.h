#pragma once
// A rectangle filled with a picture or a plain colour, optionally filled only part way from the left
// (progress bars).
#include <memory>

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

// A picture: a texture and the part of it to show (texture coordinates, origin bottom-left). A sprite
// without a texture is a plain colour.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Vec2 uvMin{0.f};
    Vec2 uvMax{1.f};

    static Sprite Of(std::shared_ptr<Texture> texture, Vec2 uvMin = Vec2{0.f}, Vec2 uvMax = Vec2{1.f}) {
        return {std::move(texture), uvMin, uvMax};
    }
    bool empty() const { return !texture; }
    bool operator==(const Sprite&) const = default;
};

enum class ImageFill { Whole, Horizontal };

class Image : public Graphic {
public:
    const Sprite& sprite() const { return d_.sprite; }
    void SetSprite(Sprite s) { d_.sprite = std::move(s); }
    ImageFill fill() const { return d_.fill; }
    void SetFill(ImageFill f) { d_.fill = f; }
    // Fraction shown from the left edge, 0..1, with ImageFill::Horizontal.
    float fillAmount() const { return d_.fillAmount; }
    void SetFillAmount(float f) { d_.fillAmount = Clamp01(f); }

    void AddQuads(const GraphicDrawContext& ctx, OverlayBatch& out) const override;

private:
    struct Data {
        Sprite sprite;
        ImageFill fill = ImageFill::Whole;
        float fillAmount = 1.f;
    } d_;
};

}  // namespace engine
