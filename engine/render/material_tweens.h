#pragma once
// Ready tweens of a material: colour, opacity and texture offset. Each targets the material, so
// tween::StopAll(material.get()) stops them and a material that goes away stops them quietly.
//
//   tween::ColorTo(*bar, Color::White(), 0.3f).Looping(-1, LoopMode::BackAndForth);
//   tween::TextureOffsetTo(*belt, {0.f, 10.f}, 5.f).WithEase(Ease::Linear);
#include "engine/render/material.h"
#include "engine/tween/tween.h"

namespace engine::tween {

inline Tween ColorTo(Material& m, Color color, float duration) {
    Material* p = &m;
    return Property(
        p, [p] { return p->color(); }, [p](Color c) { p->SetColor(c); }, color, duration);
}

// Only the alpha of the colour.
inline Tween FadeTo(Material& m, float alpha, float duration) {
    Material* p = &m;
    return Property(
        p, [p] { return p->color().a; }, [p](float a) { p->SetColor(p->color().WithAlpha(a)); }, alpha,
        duration);
}

inline Tween TextureOffsetTo(Material& m, Vec2 offset, float duration) {
    Material* p = &m;
    return Property(
        p, [p] { return p->textureOffset(); }, [p](Vec2 o) { p->SetTextureOffset(o); }, offset, duration);
}

}  // namespace engine::tween
