#pragma once
// Building blocks for the content's looks: generated pictures and small UI and mesh helpers.
#include <memory>
#include <string>

#include "content/base/gradient.h"
#include "content/base/ui_layout.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace content {

// A vertical gradient picture (top colour to bottom colour) with a soft diagonal pattern.
engine::Sprite GradientSprite(const Gradient& g);
// Light and dark bands of `base` along v, so that a scrolling texture offset shows (belts, tracks).
std::shared_ptr<engine::Texture> StripeTexture(engine::Color base);
// A white disc with soft edges on a clear background.
engine::Sprite DiscSprite();

// A UI object under `parent` with its rectangle placed by anchors, pivot, position and size.
engine::GameObject* UIObject(const std::string& name, engine::GameObject* parent, engine::Vec2 anchorMin,
                             engine::Vec2 anchorMax, engine::Vec2 pivot, engine::Vec2 position,
                             engine::Vec2 size);
engine::GameObject* UIObject(const std::string& name, engine::GameObject* parent, const RectLayout& rect);
// A UI object that fills its parent.
engine::GameObject* UIFill(const std::string& name, engine::GameObject* parent);
engine::Image* AddImage(engine::GameObject* obj, engine::Color color, engine::Sprite sprite = {});
engine::Text* AddText(engine::GameObject* obj, const std::string& text, float size, engine::Color color,
                      bool bold = false, engine::TextAlign align = engine::TextAlign::MiddleCenter);

// An empty scene object under `parent`, placed at `position`: a joint for the parts below it.
engine::Transform* Node(const std::string& name, engine::Transform* parent, engine::Vec3 position);
// A scene object drawing `mesh` with a material of `color`.
engine::GameObject* MeshObject(const std::string& name, engine::Transform* parent,
                               std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                               engine::Vec3 position, engine::Vec3 scale = engine::Vec3{1.f},
                               engine::Vec3 euler = engine::Vec3{0.f});
std::shared_ptr<engine::Material> ColorMaterial(engine::Color color, const std::string& name);

}  // namespace content
