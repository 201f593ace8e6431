/*
 * Slides the title and the hint between positions recorded by Init, while the base class fades the
 * panel.
 */
#include "game/ui/StartPanel.h"

#include "game/common/UITweens.h"

namespace game {

void StartPanel::Init() {
    titleShowX = 0.f;
    titleHideX = title ? -title->width() : 0.f;
    // Must be read before the hint is moved below; a second Init would take the hidden y for the
    // shown one.
    tutorShowY = tutor ? tutor->anchoredPosition().y : 0.f;
    tutorHideY = 0.f;
    if (title) title->SetAnchoredPosition({titleHideX, title->anchoredPosition().y});
    if (tutor) tutor->SetAnchoredPosition({tutor->anchoredPosition().x, tutorHideY});
}

void StartPanel::Show(bool force) {
    if (title) TweenAnchorX(title.Get(), titleShowX, 0.6f);
    if (tutor) TweenAnchorY(tutor.Get(), tutorShowY, 0.6f);
    UIPanel::Show(force);
}

void StartPanel::Hide(bool force, bool) {
    if (title) TweenAnchorX(title.Get(), titleHideX, 0.6f);
    if (tutor) TweenAnchorY(tutor.Get(), tutorHideY, 0.6f);
    UIPanel::Hide(force, false);
}

}  // namespace game
