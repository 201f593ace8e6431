#pragma once
// The screen shown while the crane stands on the upgrade pad: the upgrade button on a strip that
// slides in from below, and above it one card per junk type a purchase has unlocked, shown in turn.
// The panel's object stays active when hidden, so its card queue and button wiring keep running.
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/UIPanel.h"

namespace game {

class UpgradeElementUI;
class UpgradeInfoUI;
// Junk pictures with their whole kilograms, in the order the cards are shown.
using UpgradeInfo = std::vector<std::pair<engine::Sprite, int>>;

class UpgradePanel : public UIPanel {
public:
    void Init() override;
    void Show(bool force) override;
    void Hide(bool force, bool setActive) override;
    void Hide() { Hide(false, true); }
    // Queues one card per entry; starts showing them unless a showing is under way.
    void CreateUpgradeInfo(const UpgradeInfo& info);
    game::UpgradeElementUI* UpgradeElementUI() const;

    static constexpr float kCardInterval = 1.5f;
    static constexpr float kStripHiddenY = -100.f;          // the strip's anchored y while hidden
    static constexpr engine::Vec2 kCardShown{0.f, -300.f};  // a card's anchored place while it shows

    engine::Handle<engine::UIRect> rectTopPanel;
    engine::Handle<engine::UIRect> rectBottomPanel;
    engine::Handle<UpgradeInfoUI> upgradeInfoUI;  // the card template, cloned for each card
    engine::Handle<game::UpgradeElementUI> upgradeElementUI;
    bool showingInfo = false;
    std::vector<engine::Handle<UpgradeInfoUI>> infoUIList;  // waiting to be shown, oldest first

private:
    engine::Routine ShowInfo();
    void Touchable(bool on);
};

}  // namespace game
