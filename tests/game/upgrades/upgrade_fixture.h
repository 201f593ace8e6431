#pragma once
// The real content's main scene with a saved level and money, a stand-in for the crane's "Player"
// collider that can drive onto the pad and off it, and a finger for the panel's button.
#include <gtest/gtest.h>

#include "content/boot.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/ui/ui_rect.h"
#include "game/common/Resource.h"
#include "game/game_fixture.h"
#include "game/progression/GameManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UpgradeElementUI.h"
#include "game/ui/UpgradePanel.h"
#include "game/upgrades/UpgradeZone.h"

namespace gametest {

class UpgradeTest : public GameTest {
protected:
    void TearDown() override {
        engine::Layers::Reset();
        GameTest::TearDown();
    }
    // Loads the content and plays until the level has been applied and input is on.
    void Start(int savedLevel, int money) {
        if (savedLevel) engine::Prefs::SetInt("magnetUpgradeIndex", savedLevel);
        if (money) engine::Prefs::SetInt("money", money);
        content::Load({FERROUS_CONTENT_DIR, ""});
        content::BuildMainScene();
        Frames(60);
        Tap({640.f, 500.f});  // the first touch of a run leaves the start panel
        zone = game::Resource::Instance->UpgradeZone();
        panel = game::UIManager::Instance->UpgradePanel();
        element = panel->UpgradeElementUI();
        probe = engine::CreateObject("CraneProbe");
        probe->SetTag("Player");
        probe->AddComponent<engine::BoxCollider>(engine::Vec3{1.f});
        probe->transform().SetPosition({-20.f, 0.5f, -20.f});
    }
    // Each plays kTriggerFrames, enough for the physics step that reports the contact.
    void DriveOnto() {
        probe->transform().SetPosition(zone->transform().position() + engine::Vec3{0.f, 0.5f, 0.f});
        Frames(kTriggerFrames);
    }
    void DriveOff() {
        probe->transform().SetPosition({-20.f, 0.5f, -20.f});
        Frames(kTriggerFrames);
    }
    static constexpr int kTriggerFrames = 3;
    // Once the strip has slid in, a finger down and up again on the upgrade button, where it is drawn.
    void TapButton() {
        Seconds(0.4f);
        Tap(element->btnUpgrade->GetComponent<engine::UIRect>()->screenRect().center());
    }
    void Tap(engine::Vec2 at) {
        engine::RawInput touch;
        touch.touchDown = true;
        touch.touchPosition = at;
        engine::Input::Feed(touch);
        engine::World::Current().Frame(engine::World::kHeadlessFrameTime);
        touch.touchDown = false;
        engine::Input::Feed(touch);
        engine::World::Current().Frame(engine::World::kHeadlessFrameTime);
    }
    int Money() const { return game::GameManager::Instance->Money(); }
    int Tiles() const { return element->tileContainer->transform().childCount(); }
    bool Filled(int tile) const {
        auto* mark = element->tileContainer->transform()
                         .GetChild(tile)
                         ->GetChild(1)
                         ->gameObject()
                         .GetComponent<engine::Image>();
        return mark->enabled();
    }

    game::UpgradeZone* zone = nullptr;
    game::UpgradePanel* panel = nullptr;
    game::UpgradeElementUI* element = nullptr;
    engine::GameObject* probe = nullptr;
};

}  // namespace gametest
