#pragma once
// What a surface looks like: colour, an optional texture with offset and tiling, lit or not.
// Materials are shared through shared_ptr: changing a shared material changes every renderer that
// uses it. A material is an engine Object, so tweens can target it and stop when it dies.
#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"

namespace engine {

class Material : public Object {
public:
    static std::shared_ptr<Material> Create(Color color = Color::White(),
                                            std::shared_ptr<Texture> texture = nullptr,
                                            std::string name = "Material");
    // A new material with the same settings (what a renderer's own material starts from).
    std::shared_ptr<Material> Clone() const;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
    // Added to the texture coordinates (scrolling belts and tracks); wraps around.
    Vec2 textureOffset() const { return textureOffset_; }
    void SetTextureOffset(Vec2 o) { textureOffset_ = o; }
    // Multiplies the texture coordinates before the offset.
    Vec2 textureScale() const { return textureScale_; }
    void SetTextureScale(Vec2 s) { textureScale_ = s; }
    // Unlit surfaces show their colour as is (glows, markers); lit ones take light and shadow.
    bool lit() const { return lit_; }
    void SetLit(bool lit) { lit_ = lit; }
    // Drawn blended after the opaque scene when its colour is not fully opaque.
    bool transparent() const { return color_.a < 0.999f; }

private:
    Material() = default;
    Material(const Material&) = default;
    std::string name_ = "Material";
    Color color_ = Color::White();
    std::shared_ptr<Texture> texture_;
    Vec2 textureOffset_{0.f};
    Vec2 textureScale_{1.f};
    bool lit_ = true;
};

}  // namespace engine
