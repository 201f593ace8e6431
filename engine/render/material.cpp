/*
 * Creates and copies materials, handing them out through shared_ptr.
 */
#include "engine/render/material.h"

namespace engine {

std::shared_ptr<Material> Material::Create(Color color, std::shared_ptr<Texture> texture, std::string name) {
    std::shared_ptr<Material> m(new Material());
    m->color_ = color;
    m->texture_ = std::move(texture);
    m->name_ = std::move(name);
    return m;
}

std::shared_ptr<Material> Material::Clone() const {
    // The copy points to the same texture object; only the settings become separate.
    std::shared_ptr<Material> m(new Material(*this));
    return m;
}

}  // namespace engine
