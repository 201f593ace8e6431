#pragma once
// The upgrade offer shown while the crane stands on the upgrade pad; its button, tiles and cards
// join with the upgrade panel's own work.
#include "game/ui/UIPanel.h"

namespace game {

class UpgradePanel : public UIPanel {
public:
    void Init() override { UIPanel::Init(); }
    void Show(bool force) override { UIPanel::Show(force); }
    void Hide(bool force, bool setActive) override { UIPanel::Hide(force, setActive); }
};

}  // namespace game
