#include "game/ui/HintUI.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_rect.h"
#include "game/common/Tweens.h"

namespace game {

void HintUI::OnFirstFrame() {
    if (auto* rect = GetComponent<engine::UIRect>()) _homeY = rect->anchoredPosition().y;
    if (group) group->SetAlpha(0.f);
}

void HintUI::OnFrame() {
    std::optional<Hint> due = FirstRunHints::Instance ? FirstRunHints::Instance->Current() : std::nullopt;
    if (due != _shown) Show(due);
}

void HintUI::Show(std::optional<Hint> hint) {
    _shown = hint;
    if (!group) return;
    KillTweens(group.Get());
    engine::Handle<engine::CanvasGroup> g = group;
    float from = group->alpha();
    if (!hint) {
        StartTween(group.Get(), kFade, [g, from](float t) {
            if (g) g->SetAlpha(from * (1.f - t));
        });
        return;
    }
    if (label) label->SetText(texts[size_t(*hint)]);
    auto* rect = GetComponent<engine::UIRect>();
    engine::Handle<engine::UIRect> r(rect);
    float homeY = _homeY;
    group->SetAlpha(0.f);
    StartTween(
        group.Get(), kFade,
        [g, r, homeY](float t) {
            if (g) g->SetAlpha(t);
            if (r) r->SetAnchoredPosition({r->anchoredPosition().x, homeY - kRise * (1.f - t)});
        },
        Eased(Ease::OutCubic));
}

}  // namespace game
