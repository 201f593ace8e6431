/*
 * Swaps the hint strip's text and fades it, acting when the hint differs from the one last asked
 * for. Tweens are tied to the canvas group, so killing the group's tweens stops both fade and
 * rise.
 */
#include "game/ui/HintUI.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_rect.h"
#include "game/common/Tweens.h"

namespace game {

void HintUI::Show(std::optional<int> hint) {
    if (hint && (*hint < 0 || *hint >= int(texts.size()))) hint.reset();
    // Asking again for the same hint must not restart its fade.
    if (hint == _shown) return;
    _shown = hint;
    if (!group) return;
    KillTweens(group.Get());
    engine::Handle<engine::CanvasGroup> g = group;
    // Fading out starts from the present alpha, so a hint caught half faded in does not jump to
    // full.
    float from = group->alpha();
    if (!hint) {
        StartTween(group.Get(), kFade, [g, from](float t) {
            if (g) g->SetAlpha(from * (1.f - t));
        });
        return;
    }
    if (label) label->SetText(texts[size_t(*hint)]);
    auto* rect = GetComponent<engine::UIRect>();
    if (rect && !_homeKnown) {
        // Its authored place, read before the first rise moves it.
        _homeY = rect->anchoredPosition().y;
        _homeKnown = true;
    }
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
