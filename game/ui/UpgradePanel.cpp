/*
 * Slides the button strip in and out and plays a queue of cards in turn. CreateUpgradeInfo clones
 * the template once per entry into infoUIList and starts ShowInfo, which takes cards from the
 * front until the list is empty. The showingInfo flag keeps a second routine from starting while
 * one is waiting on a card. Show turns touch input on; Init and Hide turn it off.
 */
#include "game/ui/UpgradePanel.h"

#include "engine/core/template.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "game/common/Resource.h"
#include "game/ui/UpgradeElementUI.h"
#include "game/ui/UpgradeInfoUI.h"
#include "game/vehicles/Player.h"

namespace game {

namespace {
constexpr float kSlideTime = 0.3f;
constexpr engine::Vec2 kCardGone{100.f, 0.f};
constexpr float kCardFadeIn = 0.5f;
constexpr float kCardFadeOut = 1.f;

void SlideStrip(engine::UIRect& strip, float y) {
    // A Show soon after a Hide would otherwise leave two tweens pulling the strip to different
    // heights.
    engine::tween::StopAll(&strip);
    engine::tween::AnchorMoveYTo(strip, y, kSlideTime).WithEase(engine::Ease::OutCubic);
}
}  // namespace

UpgradeElementUI* UpgradePanel::UpgradeElementUI() const {
    return upgradeElementUI.Get();
}

void UpgradePanel::Init() {
    UIPanel::Init();
    Touchable(false);
}

void UpgradePanel::Show(bool force) {
    UIPanel::Show(force);
    Touchable(true);
    if (rectBottomPanel) {
        rectBottomPanel->SetAnchoredPosition({0.f, kStripHiddenY});
        SlideStrip(*rectBottomPanel, 0.f);
    }
    if (Resource::Instance && Resource::Instance->Player()) Resource::Instance->Player()->HideArrow(1);
}

void UpgradePanel::Hide(bool force, bool /*setActive*/) {
    // Never switched off: the card queue and the button wiring live on this object.
    UIPanel::Hide(force, true);
    Touchable(false);
    if (rectBottomPanel) SlideStrip(*rectBottomPanel, kStripHiddenY);
}

// A hidden panel is only transparent; its button must not sell a level to a touch that cannot see it.
void UpgradePanel::Touchable(bool on) {
    if (!canvasGroup) return;
    canvasGroup->SetInteractable(on);
    canvasGroup->SetBlocksPointer(on);
}

void UpgradePanel::CreateUpgradeInfo(const UpgradeInfo& info) {
    if (!upgradeInfoUI || !rectTopPanel) return;
    for (const auto& [icon, weight] : info) {
        engine::GameObject* obj = engine::Clone(upgradeInfoUI->gameObject(), &rectTopPanel->transform());
        obj->SetActive(true);
        obj->transform().SetAsLastSibling();
        auto* card = obj->GetComponent<UpgradeInfoUI>();
        card->Init(icon, weight);
        infoUIList.emplace_back(card);
    }
    if (!showingInfo && !infoUIList.empty()) StartRoutine(ShowInfo());
}

engine::Routine UpgradePanel::ShowInfo() {
    for (;;) {
        showingInfo = true;
        // Needs a non-empty list: the caller checks before starting the routine, and the loop
        // checks again before coming back here.
        engine::Handle<UpgradeInfoUI> card = infoUIList.front();
        infoUIList.erase(infoUIList.begin());
        if (card) {
            card->FadeIn(UpgradePanel::kCardShown, kCardFadeIn);
            // The card leaves after 1.5 s, just as the wait below ends and the next card fades in,
            // so for about a second the two overlap.
            engine::tween::CallAfter(kCardInterval, [card] {
                if (card) card->FadeOut(kCardGone, kCardFadeOut);
            }).BindTo(card.Get());
        }
        co_await engine::WaitSeconds{kCardInterval};
        showingInfo = false;
        // Cards queued during the wait are already in the list here, so this same routine goes on
        // to show them.
        if (infoUIList.empty()) co_return;
    }
}

}  // namespace game
