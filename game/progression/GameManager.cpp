/*
 * Keeps the player's balance and hands control over between days. Coins, the dev-money input and
 * the payout of counted products all pass through GetMoney, which changes the balance, the text,
 * the save and the listeners together. The next-day event and a dev key both reach OnNextButton,
 * which turns input off and passes the request to LevelController. LevelController calls
 * LoadLevelCallback once the new day or scene is in place, and input comes back on there.
 */
#include "game/progression/GameManager.h"

#include <string>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/prefs.h"
#include "engine/ui/text.h"
#include "game/common/BindToOwner.h"
#include "game/common/DevKeys.h"
#include "game/common/FinalProductCounter.h"
#include "game/common/LevelProgress.h"
#include "game/common/Resource.h"
#include "game/common/Saturate.h"
#include "game/common/SaveKeys.h"
#include "game/common/Tweens.h"
#include "game/common/Utility.h"
#include "game/input/InputControl.h"
#include "game/production/Coin.h"
#include "game/progression/Analytics.h"
#include "game/progression/LevelController.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/UIManager.h"
#include "game/upgrades/UpgradeZone.h"

namespace game {

void GameManager::OnCreate() {
    ReserveTweens(400, 100);
    Instance = this;
    Utility::HostRoutinesOn(this);
    _coinSubscription = Coin::onPaid.AddListener(BindToInstance(this, &GameManager::GetMoney));
    _devMoneySubscription =
        InputControl::onDevMoney.AddListener(BindToInstance(this, &GameManager::GetMoney));
    _nextDaySubscription =
        GameplayPanel::onNextDay.AddListener(BindToInstance(this, &GameManager::OnNextButton));
    engine::Time::SetTargetFrameRate(60);
    // Read before the first GetMoney call, since that call overwrites the stored sum with the
    // running balance.
    int saved = engine::Prefs::GetInt(SaveKeys::Money, 0);
    // The game never saves less than nothing; only a damaged or foreign store holds it.
    if (saved < 0) {
        engine::Log::Info("saved money " + std::to_string(saved) + " is below zero; starting from 0");
        saved = 0;
    }
    // The balance starts at 0, so adding the saved sum restores it and fills the text in the same
    // step.
    GetMoney(saved);
    GetMoneyFromFinalProductCounter();
}

// The three events are static and can outlive this object, so each handler is taken off by the id
// kept in OnCreate.
void GameManager::OnDestroy() {
    Coin::onPaid.RemoveListener(_coinSubscription);
    InputControl::onDevMoney.RemoveListener(_devMoneySubscription);
    GameplayPanel::onNextDay.RemoveListener(_nextDaySubscription);
}

void GameManager::OnFirstFrame() {
    if (LevelController::Instance) LevelController::Instance->LoadLocation(true);
}

void GameManager::OnFrame() {
    if (DevKeys::Down(engine::Key::L)) OnNextButton();
}

// Adds to the balance rather than replacing it. The sum is made in 64 bits because 2,000,000,000 +
// 500,000,000 would already overflow an int. Listeners run last, so they find the new balance both
// in memory and in the save.
void GameManager::GetMoney(int newMoney) {
    money = Saturated(int64_t(money) + newMoney);
    if (moneyCountText) moneyCountText->SetText(std::to_string(money));
    engine::Prefs::SetInt(SaveKeys::Money, money);
    onGetMoney.Invoke();
}

void GameManager::GetMoneyFromFinalProductCounter() {
    int amount = Saturated(int64_t(FinalProductCounter::Count()) * Coin::kMoneyPerValue);
    engine::Log::Info("GetMoneyFromFinalProductCounter : " + std::to_string(amount));
    GetMoney(amount);
    // Cleared once paid, so the next call does not pay for the same products again.
    FinalProductCounter::Reset();
}

void GameManager::OnNextButton() {
    // Tested first, so a press during a change neither reports the day twice nor turns input off.
    // The progress below has to be read before LevelController::OnNextButton resets it.
    if (LevelController::Instance && !LevelController::Instance->ReadyForNextDay()) return;
    Analytics::DayCompletePercentage(LevelController::CurrentLevel(), LevelProgress::ProgressPrecent());
    if (Resource::Instance && Resource::Instance->InputControl())
        Resource::Instance->InputControl()->Inputs(false);
    if (LevelController::Instance) LevelController::Instance->OnNextButton();
}

void GameManager::LoadLevelCallback() {
    // Captures nothing and looks every object up when it runs, because the fade may call it later.
    // Input is turned on last, after the upgrade zone has loaded.
    auto callback = [] {
        Analytics::LevelStart(LevelController::CurrentLevel());
        if (UIManager::Instance) UIManager::Instance->ShowStartPanel();
        if (Resource::Instance) {
            if (auto* zone = Resource::Instance->UpgradeZone()) zone->Load();
            if (auto* input = Resource::Instance->InputControl()) input->Inputs(true);
        }
    };
    if (UIManager::Instance)
        UIManager::Instance->ShowFade(callback, 0.f);
    else
        callback();
}

}  // namespace game
