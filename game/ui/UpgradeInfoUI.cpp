/*
 * Takes one card from invisible to shown to gone. Init fills it and makes it transparent, FadeIn
 * places and reveals it, and FadeOut moves it away and schedules the end of its object. A picture,
 * text or rect whose handle is empty is skipped.
 */
#include "game/ui/UpgradeInfoUI.h"

#include <string>

#include "engine/core/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_tweens.h"

namespace game {

void UpgradeInfoUI::Init(const engine::Sprite& icon, int mass) {
    if (imgIcon) imgIcon->SetSprite(icon);
    if (txtMass) txtMass->SetText(std::to_string(mass));
    if (canvasGroup) canvasGroup->SetAlpha(0.f);
}

void UpgradeInfoUI::FadeIn(engine::Vec2 pos, float duration) {
    if (rect) rect->SetAnchoredPosition(pos);
    transform().SetLocalScale(engine::Vec3{0.8f});
    engine::tween::ScaleTo(transform(), 1.f, duration).WithEase(engine::Ease::OutBack, 10.f);
    if (canvasGroup) engine::tween::FadeTo(*canvasGroup, 1.f, duration).WithEase(engine::Ease::OutCubic);
}

void UpgradeInfoUI::FadeOut(engine::Vec2 pos, float duration) {
    if (imgFade) {
        imgFade->SetEnabled(true);
        imgFade->SetColor(engine::Color{0.f, 0.f, 0.f, 0.f});
        engine::tween::FadeTo(*imgFade, 0.4f, duration).WithEase(engine::Ease::OutCubic);
    }
    if (rect) engine::tween::AnchorMoveTo(*rect, pos, duration).WithEase(engine::Ease::OutCubic);
    if (canvasGroup) engine::tween::FadeTo(*canvasGroup, 0.f, duration).WithEase(engine::Ease::InExpo);
    // The extra half second lets the leaving tweens, which run for duration, end before their
    // targets are destroyed: 1 s of fading means destruction at 1.5 s.
    engine::Destroy(&gameObject(), duration + 0.5f);
}

}  // namespace game
