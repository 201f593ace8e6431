#pragma once
// All screens are panels on one canvas, one visible at a time. Switches panels, runs the full-screen
// fade that covers scene and day changes, and forwards indicator requests.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"

namespace game {

class UIPanel;
class StartPanel;
class GameplayPanel;
class UpgradePanel;
class GameOverPanel;
class SceneLoadingPanel;
class DayCompletePanel;
class Joystick;
class IndicatorUI;
using UpgradePanelRef = engine::Handle<UpgradePanel>;

class UIManager : public engine::Component {
public:
    static inline engine::Handle<UIManager> Instance;

    game::UpgradePanel* UpgradePanel() const;
    void ShowStartPanel();
    void ShowGameplayPanel();
    void ShowUpgradePanel();
    void ShowLastOpenedPanel();
    void ShowGameOverPanel();
    void ShowSceneLoadingPanel(bool force);
    void ShowDayCompletePanel();
    void InitSceneLoadingPanel(std::shared_ptr<engine::SceneLoad> operation, bool firstLoad);
    void HideAllPanels(bool force);
    void HideOverloadIndicator();
    void ShowFullIndicator();
    void HideFullIndicator();
    void ShowFade(std::function<void()> callback, float fadeOffDelay);
    void OnNextDay(std::function<void()> callback);
    void OnNextLocation();
    // True while the start, gameplay or upgrade panel is the one shown: the player's own screens.
    // Day and location changes show theirs meanwhile, which nothing in the yard may swap away.
    bool PlayerPanelShown() const;

    void OnCreate() override;
    void OnDestroy() override;

    // Set by the scene builder.
    engine::Handle<StartPanel> startPanel;
    engine::Handle<GameplayPanel> gameplayPanel;
    UpgradePanelRef upgradePanel;
    engine::Handle<GameOverPanel> gameOverPanel;
    engine::Handle<SceneLoadingPanel> sceneLoadingPanel;
    engine::Handle<DayCompletePanel> dayCompletePanel;
    engine::Handle<Joystick> joystick;
    engine::Handle<IndicatorUI> fullIndicatorUI;
    engine::Handle<IndicatorUI> overloadIndicatorUI;
    engine::Handle<engine::Image> _fade;
    std::vector<engine::Handle<UIPanel>> allPanels;
    engine::Handle<UIPanel> lastOpenedPanel;

private:
    void Show(UIPanel* uiPanel, bool force);
    void InitSceneLoadingPanel(std::function<void()> callback);

    engine::Handle<UIPanel> _shownPanel;  // the last one shown; none after HideAllPanels
    int _overloadedSubscription = 0;
    int _backToNormalSubscription = 0;
    int _firstTouchSubscription = 0;
};

}  // namespace game
