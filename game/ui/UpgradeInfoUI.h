#pragma once
// One card of the upgrade panel: the picture and weight of a junk type a purchase has unlocked.
// Created invisible, faded in, then faded out and destroyed.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace game {

class UpgradeInfoUI : public engine::Component {
public:
    void Init(const engine::Sprite& icon, int mass);
    void FadeIn(engine::Vec2 pos, float duration);
    // Destroys the card duration + 0.5 s after the call.
    void FadeOut(engine::Vec2 pos, float duration);

    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::UIRect> rect;
    engine::Handle<engine::Image> imgIcon;
    engine::Handle<engine::Image> imgFade;  // darkens the card while it leaves
    engine::Handle<engine::Text> txtMass;
};

}  // namespace game
