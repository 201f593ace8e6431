#pragma once
// The upgrade button of the upgrade panel: the current crane's icon, a row of tiles for the steps of
// its series, the next level's price with a money icon, and a frame coloured by whether the offer can
// be bought. Pressing it runs OnUpgrade: first the tile animation Init installs, then the pad's
// purchase.
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/common/Event.h"

namespace game {

class UpgradeElementUI : public engine::Component {
public:
    // Shows an offer; rebuilds the tile row when a series begins or no row exists yet.
    void Init(bool canUpgrade, bool lastUpgrade, int totalCount, int upgradeCount, const std::string& price,
              const engine::Sprite& upgradeIcon);
    // Disables the button now and shows the offer 0.7 s later (real time).
    void InitDelayed(bool canUpgrade, bool lastUpgrade, int totalCount, int upgradeCount,
                     const std::string& price, const engine::Sprite& upgradeIcon);
    void ClearListeners() { OnUpgrade.RemoveAllListeners(); }

    void OnEnable() override;
    void OnDisable() override;

    static constexpr float kDelayedInit = 0.7f;

    engine::Handle<engine::UIRect> tileContainer;
    engine::Handle<engine::GameObject> tileTemplate;  // its second child carries the fill mark
    engine::Handle<engine::Button> btnUpgrade;
    engine::Handle<engine::Text> txtMoney;
    engine::Handle<engine::Image> imgIcon;
    engine::Handle<engine::Image> imgMoney;
    std::vector<engine::Handle<engine::Image>> imgFrames;
    std::vector<engine::Color> colorsActive;   // parallel to imgFrames
    std::vector<engine::Color> colorsInctive;  // parallel to imgFrames
    int upgradeIndex = 0;
    bool canUpgrade = false;
    // What the offer gives, shown by the next Init (so a delayed one changes it with the rest).
    std::string gain;
    engine::Handle<engine::Text> txtGain;
    Event<> OnUpgrade;

private:
    void Apply(bool canUpgrade, bool lastUpgrade, int totalCount, int upgradeCount, const std::string& price,
               const engine::Sprite& upgradeIcon);
    void AnimateIcon();
    void AnimateTile();
    void RebuildTiles(int totalCount, int upgradeCount);

    engine::Tween _delayedInit;
};

}  // namespace game
