/*
 * Keeps one panel in front by showing the chosen one and hiding the rest of a list that OnCreate
 * fills, so the panel handles must be set before it runs. Static events drive part of this: the
 * first touch opens the gameplay panel, and the crane's load events toggle the full indicator. A
 * day change chains callbacks: the fade covers the screen, the loading panel is shown and started
 * under it, and the caller's callback runs once that panel's bar is full.
 */
#include "game/ui/UIManager.h"

#include "game/collection/CraneModel.h"
#include "game/common/BindToOwner.h"
#include "game/common/Delay.h"
#include "game/common/GameCamera.h"
#include "game/common/UITweens.h"
#include "game/input/Joystick.h"
#include "game/ui/DayCompletePanel.h"
#include "game/ui/GameOverPanel.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/IndicatorUI.h"
#include "game/ui/SceneLoadingPanel.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UpgradePanel.h"

namespace game {

namespace {
void SetVehicleOffsetLater() {
    // The camera is looked up when the delay ends, not when it starts, since it may have been
    // destroyed or replaced in between.
    DelayedCallRealtime(0.5f, [] {
        if (GameCamera::Instance) GameCamera::Instance->SetVehicleOffset();
    });
}
}  // namespace

void UIManager::OnCreate() {
    Instance = this;
    allPanels = {engine::Handle<UIPanel>(startPanel),        engine::Handle<UIPanel>(gameplayPanel),
                 engine::Handle<UIPanel>(upgradePanel),      engine::Handle<UIPanel>(gameOverPanel),
                 engine::Handle<UIPanel>(sceneLoadingPanel), engine::Handle<UIPanel>(dayCompletePanel)};
    for (auto& panel : allPanels)
        if (panel) panel->Init();
    _overloadedSubscription =
        CraneModel::onOverloaded.AddListener(BindToInstance(this, &UIManager::ShowFullIndicator));
    _backToNormalSubscription =
        CraneModel::onBackToNormal.AddListener(BindToInstance(this, &UIManager::HideFullIndicator));
    _firstTouchSubscription =
        Joystick::onFirstTouch.AddListener(BindToInstance(this, &UIManager::ShowGameplayPanel));
}

void UIManager::OnDestroy() {
    // The events are static and can outlive this object, so its listeners are taken out by the ids
    // kept from OnCreate.
    CraneModel::onOverloaded.RemoveListener(_overloadedSubscription);
    CraneModel::onBackToNormal.RemoveListener(_backToNormalSubscription);
    Joystick::onFirstTouch.RemoveListener(_firstTouchSubscription);
}

// The return type is looked up outside the class, where the name still means the panel type.
// Inside the class this method hides it, hence the game:: prefix in the header.
UpgradePanel* UIManager::UpgradePanel() const {
    return upgradePanel.Get();
}

// A null panel matches no entry in the list, so passing one hides them all.
void UIManager::Show(UIPanel* uiPanel, bool force) {
    _shownPanel = uiPanel;
    for (auto& panel : allPanels) {
        if (!panel) continue;
        if (panel.Get() == uiPanel)
            panel->Show(force);
        else
            panel->Hide(force, false);
    }
}

void UIManager::ShowStartPanel() {
    HideFullIndicator();
    if (joystick) joystick->ResetFirstTouch();
    Show(startPanel.Get(), false);
    lastOpenedPanel = startPanel;
}

void UIManager::ShowGameplayPanel() {
    Show(gameplayPanel.Get(), false);
    lastOpenedPanel = gameplayPanel;
}

void UIManager::ShowUpgradePanel() {
    Show(upgradePanel.Get(), false);
}

// Only the start and gameplay methods record themselves here, so leaving the upgrade panel leads
// back to one of those two. Before either was shown the handle is empty and every panel is hidden.
void UIManager::ShowLastOpenedPanel() {
    Show(lastOpenedPanel.Get(), false);
}

void UIManager::ShowGameOverPanel() {
    Show(gameOverPanel.Get(), false);
    HideOverloadIndicator();
}

void UIManager::ShowSceneLoadingPanel(bool force) {
    Show(sceneLoadingPanel.Get(), force);
}

void UIManager::ShowDayCompletePanel() {
    Show(dayCompletePanel.Get(), false);
}

void UIManager::InitSceneLoadingPanel(std::shared_ptr<engine::SceneLoad> operation, bool firstLoad) {
    if (sceneLoadingPanel) sceneLoadingPanel->Init(std::move(operation), firstLoad);
}

void UIManager::InitSceneLoadingPanel(std::function<void()> callback) {
    if (sceneLoadingPanel) sceneLoadingPanel->Init(std::move(callback));
}

void UIManager::HideAllPanels(bool force) {
    _shownPanel.Reset();
    for (auto& panel : allPanels)
        if (panel) panel->Hide(force, false);
}

bool UIManager::PlayerPanelShown() const {
    UIPanel* shown = _shownPanel.Get();
    // The null test has to come first: an unset panel handle also yields null and would otherwise
    // count as the one shown.
    return shown &&
           (shown == startPanel.Get() || shown == gameplayPanel.Get() || shown == upgradePanel.Get());
}

void UIManager::HideOverloadIndicator() {
    if (fullIndicatorUI) fullIndicatorUI->Hide();
    if (overloadIndicatorUI) overloadIndicatorUI->Hide();
}

void UIManager::ShowFullIndicator() {
    if (fullIndicatorUI) fullIndicatorUI->Show(nullptr);
}

void UIManager::HideFullIndicator() {
    if (fullIndicatorUI) fullIndicatorUI->Hide();
}

void UIManager::ShowFade(std::function<void()> callback, float fadeOffDelay) {
    engine::Handle<engine::Image> fade = _fade;
    // Runs once the cover is opaque, so whatever the callback changes stays unseen until the fade
    // lifts. It holds a handle to the image rather than the manager, and the image is tested again
    // because the callback may have destroyed it.
    auto afterCover = [fade, callback, fadeOffDelay] {
        if (callback) callback();
        if (fade) TweenGraphicAlpha(fade.Get(), 0.f, 0.3f, Delayed(fadeOffDelay));
    };
    if (!fade) {
        afterCover();
        return;
    }
    TweenOptions cover = Eased(Ease::OutQuart);
    cover.onComplete = afterCover;
    TweenGraphicAlpha(fade.Get(), 1.f, 0.3f, std::move(cover));
}

void UIManager::OnNextDay(std::function<void()> callback) {
    auto load = [](UIManager* self, const std::function<void()>& callback) {
        self->ShowSceneLoadingPanel(false);
        self->InitSceneLoadingPanel(callback);
        SetVehicleOffsetLater();
    };
    ShowFade(BindToOwner(this, load, std::move(callback)), 0.f);
}

void UIManager::OnNextLocation() {
    ShowFade([] { SetVehicleOffsetLater(); }, 0.f);
}

}  // namespace game
