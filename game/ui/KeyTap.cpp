/*
 * Turns a key or pad press into a tap on a HUD button. On a press, Offered tries the next-day
 * button and then the upgrade button, and OnFrame passes the first that qualifies to the UI system
 * with its centre, so the button's usual handlers do the work.
 */
#include "game/ui/KeyTap.h"

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UpgradeElementUI.h"
#include "game/ui/UpgradePanel.h"

namespace game {

namespace {
// Writes `centre` on success alone; it must not be null.
bool OnOffer(engine::GameObject* obj, engine::Vec2* centre) {
    if (!obj || !obj->activeInHierarchy()) return false;
    auto* rect = obj->GetComponent<engine::UIRect>();
    if (!rect) return false;
    engine::Vec2 c = rect->screenRect().center();
    // Being active is not enough: GameplayPanel hides its next-day button by moving it aside,
    // without deactivating it.
    if (c.x < 0.f || c.y < 0.f || c.x > float(engine::Screen::Width()) ||
        c.y > float(engine::Screen::Height()))
        return false;
    // Another target lying over the centre would take a finger's tap, so the key must not reach
    // through it.
    if (engine::UISystem::Get().ReceiverAt(c) != obj) return false;
    *centre = c;
    return true;
}
}  // namespace

bool KeyTap::Pressed() {
    using engine::Input;
    return Input::GetKeyDown(engine::Key::Enter) || Input::GetKeyDown(engine::Key::Space) ||
           Input::GetPadButtonDown(engine::PadButton::South);
}

engine::GameObject* KeyTap::Offered(engine::Vec2* centre) {
    UIManager* ui = UIManager::Instance.Get();
    if (!ui) return nullptr;
    // Slots start null and stay so when a panel or button is absent; OnOffer turns null away.
    engine::GameObject* candidates[2] = {};
    if (GameplayPanel* g = ui->gameplayPanel.Get(); g && g->_nextDayTrigger)
        candidates[0] = &g->_nextDayTrigger->gameObject();
    if (game::UpgradePanel* u = ui->UpgradePanel();
        u && u->UpgradeElementUI() && u->UpgradeElementUI()->btnUpgrade)
        candidates[1] = &u->UpgradeElementUI()->btnUpgrade->gameObject();
    // The order decides: with both buttons on offer, the next day is tapped.
    for (engine::GameObject* obj : candidates)
        if (OnOffer(obj, centre)) return obj;
    return nullptr;
}

void KeyTap::OnFrame() {
    if (!Pressed()) return;
    engine::Vec2 centre{0.f};
    if (engine::GameObject* obj = Offered(&centre)) engine::UISystem::Get().Tap(obj, centre);
}

}  // namespace game
