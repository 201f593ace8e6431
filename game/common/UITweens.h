#pragma once
// Tweens of UI rectangles and graphics used by the panels.
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/common/Tweens.h"

namespace game {

TweenId TweenAnchorX(engine::UIRect* rect, float to, float duration, TweenOptions options = {});
TweenId TweenAnchorY(engine::UIRect* rect, float to, float duration, TweenOptions options = {});
TweenId TweenGraphicAlpha(engine::Graphic* graphic, float to, float duration, TweenOptions options = {});
TweenId TweenLocalScale(engine::Transform* t, engine::Vec3 to, float duration, TweenOptions options = {});
// A number from `from` to `to`, handed to `onValue` on every step; `target` owns the tween.
TweenId TweenNumber(const engine::Object* target, float from, float to, float duration,
                    std::function<void(float)> onValue, TweenOptions options = {});

}  // namespace game
