#pragma once
// The panel shown after every load: the title slides in from the left, the hint from below.
#include "engine/ui/ui_rect.h"
#include "game/ui/UIPanel.h"

namespace game {

class StartPanel : public UIPanel {
public:
    void Init() override;
    void Show(bool force) override;
    void Hide(bool force, bool setActive) override;

    engine::Handle<engine::UIRect> title;
    engine::Handle<engine::UIRect> tutor;
    float titleShowX = 0.f;
    float titleHideX = 0.f;
    float tutorShowY = 0.f;
    float tutorHideY = 0.f;
};

}  // namespace game
