/*
 * Each show starts the banner again at five times its size and fully transparent, then runs both
 * tweens over 0.6 seconds.
 */
#include "game/ui/GameOverPanel.h"

#include "engine/core/transform.h"
#include "game/common/UITweens.h"

namespace game {

void GameOverPanel::Show(bool force) {
    UIPanel::Show(force);
    if (!fail) return;
    fail->SetAlpha(0.f);
    fail->transform().SetLocalScale(engine::Vec3{5.f});
    TweenLocalScale(&fail->transform(), engine::Vec3{1.f}, 0.6f, Eased(Ease::InQuart));
    TweenGraphicAlpha(fail.Get(), 1.f, 0.6f, Eased(Ease::InExpo));
}

}  // namespace game
