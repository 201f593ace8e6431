#include "game/upgrades/UpgradeZone.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/platform/prefs.h"
#include "game/collection/CollactableCube.h"
#include "game/collection/JunkSorter.h"
#include "game/common/BindToOwner.h"
#include "game/common/Resource.h"
#include "game/common/SaveKeys.h"
#include "game/common/Sounds.h"
#include "game/common/WholeKilograms.h"
#include "game/progression/Analytics.h"
#include "game/progression/GameManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UpgradeElementUI.h"
#include "game/ui/UpgradePanel.h"
#include "game/vehicles/Player.h"

namespace game {

// The registry's accessor lives here, where the type is complete.
UpgradeZone* Resource::UpgradeZone() const {
    return upgradeZone.Get();
}

void UpgradeZone::OnCreate() {
    onUpgradeMagnetMaxWeight.AddListener([](int maxWeight) { JunkSorter::OnUpgrade(maxWeight); });
}

void UpgradeZone::OnFirstFrame() {
    if (!GameManager::Instance) return;
    _tutorSubscription =
        GameManager::Instance->SubscribeToMoneyChange(BindToOwner(this, &UpgradeZone::CheckForUpgradeTutor));
}

void UpgradeZone::OnDestroy() {
    if (_tutorSubscription && GameManager::Instance)
        GameManager::Instance->UnsubscribeToMoneyChange(_tutorSubscription);
    _tutorSubscription = 0;
}

UpgradeZone::Offer UpgradeZone::CurrentOffer() const {
    Offer offer;
    if (magnetUpgrades.empty()) return offer;
    offer.current = &magnetUpgrades[size_t(magnetUpgradeIndex)];
    if (magnetUpgradeIndex < int(magnetUpgrades.size()) - 1)
        offer.next = &magnetUpgrades[size_t(magnetUpgradeIndex + 1)];
    offer.lastUpgrade = !offer.next;
    offer.price = offer.next ? std::to_string(offer.next->Price()) : "MAX";
    offer.canUpgrade =
        offer.next && GameManager::Instance && GameManager::Instance->CheckPrice(offer.next->Price());
    return offer;
}

namespace {
std::string Filled(std::string text, const std::string& first, const std::string& second = "") {
    for (auto [key, value] : {std::pair{"{0}", &first}, std::pair{"{1}", &second}})
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value->size()))
            text.replace(at, 3, *value);
    return text;
}
}  // namespace

std::string UpgradeZone::GainText(const Offer& offer) const {
    if (!offer.current || !offer.next) return "";
    if (offer.next->CraneID() != offer.current->CraneID()) {
        size_t next = size_t(magnetUpgradeIndex + 1);
        if (next < craneUpgrades.size())
            return Filled(gainCrane, std::to_string(int(craneUpgrades[next].KgLimit())));
    }
    return Filled(gainMagnet, std::to_string(offer.current->MaxWeight()),
                  std::to_string(offer.next->MaxWeight()));
}

void UpgradeZone::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player") || playerOnUpgradeZone) return;
    // A crane rolling onto the pad during a day or location change would open the shop over its
    // panels; the change ends with the crane back at its spawn, off the pad.
    if (UIManager::Instance && !UIManager::Instance->PlayerPanelShown()) return;
    playerOnUpgradeZone = true;
    if (UIManager::Instance) UIManager::Instance->ShowUpgradePanel();
    UpgradeElementUI* element = UIManager::Instance && UIManager::Instance->UpgradePanel()
                                    ? UIManager::Instance->UpgradePanel()->UpgradeElementUI()
                                    : nullptr;
    if (!element) return;
    element->ClearListeners();
    ShowOffer(false);
    // After the button's own tile animation, which Init has just installed.
    element->OnUpgrade.AddListener(BindToOwner(this, &UpgradeZone::OnPurchase));
}

void UpgradeZone::OnTriggerLeave(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player") || !playerOnUpgradeZone) return;
    // A crane destroyed on the pad is being swapped for the next model on the same spot: the player
    // has not left, and closing here would cut short the new crane's delayed offer.
    if (!other.gameObject().Alive()) return;
    playerOnUpgradeZone = false;
    // Leaving while a change shows its panels (the crane put back at its spawn) keeps them.
    if (UIManager::Instance && UIManager::Instance->PlayerPanelShown())
        UIManager::Instance->ShowGameplayPanel();
}

void UpgradeZone::ShowOffer(bool delayed) {
    Offer offer = CurrentOffer();
    UpgradePanel* panel = UIManager::Instance ? UIManager::Instance->UpgradePanel() : nullptr;
    UpgradeElementUI* element = panel ? panel->UpgradeElementUI() : nullptr;
    if (!element || !offer.current) return;
    engine::Vec2 index = offer.current->UpgradeIndex();
    element->gain = GainText(offer);
    if (delayed)
        element->InitDelayed(offer.canUpgrade, offer.lastUpgrade, int(index.y), int(index.x), offer.price,
                             offer.current->VehicleIcon());
    else
        element->Init(offer.canUpgrade, offer.lastUpgrade, int(index.y), int(index.x), offer.price,
                      offer.current->VehicleIcon());
}

void UpgradeZone::OnPurchase() {
    // The button is never interactable without a next level; a stray call must not replay old cards.
    if (magnetUpgradeIndex >= int(magnetUpgrades.size()) - 1) return;
    OnMagnetUpgradeButton();
    // A new crane's row waits until the last tile has flashed and the model has been swapped.
    ShowOffer(magnetUpgrades[size_t(magnetUpgradeIndex)].UpgradeIndex().x == 0.f);

    UpgradeInfo info;
    for (CollactableCube* junk : JunkSorter::GetActivatedJunkTypes()) {
        const engine::Sprite& icon = junk->Icon();
        // One card per picture: two types drawn alike would read as one to the player.
        bool seen = std::any_of(info.begin(), info.end(), [&](const auto& e) { return e.first == icon; });
        if (!seen) info.emplace_back(icon, WholeKilograms(junk->GetItemWeight()));
    }
    if (UIManager::Instance && UIManager::Instance->UpgradePanel())
        UIManager::Instance->UpgradePanel()->CreateUpgradeInfo(info);
}

void UpgradeZone::OnMagnetUpgradeButton() {
    if (magnetUpgradeIndex >= int(magnetUpgrades.size()) - 1) return;
    magnetUpgradeIndex += 1;
    engine::Prefs::SetInt(SaveKeys::MagnetUpgradeIndex, magnetUpgradeIndex);
    // Reports the money held before the price is taken.
    Analytics::RemainderBeforeUpgrade(magnetUpgradeIndex);
    Sounds::Play(Sound::UpgradeBought);
    if (GameManager::Instance)
        GameManager::Instance->GetMoney(-magnetUpgrades[size_t(magnetUpgradeIndex)].Price());
    Upgrade();
}

void UpgradeZone::Load() {
    JunkSorter::Sort();
    int saved = engine::Prefs::GetInt(SaveKeys::MagnetUpgradeIndex, 0);
    // A level saved before the tables were shortened plays the last level; the store keeps its value
    // until the next purchase.
    magnetUpgradeIndex = magnetUpgrades.empty() ? 0 : std::clamp(saved, 0, int(magnetUpgrades.size()) - 1);
    Upgrade();
}

void UpgradeZone::Upgrade() {
    if (magnetUpgrades.empty()) return;
    size_t i = size_t(magnetUpgradeIndex);
    const CraneUpgrade* crane = i < craneUpgrades.size() ? &craneUpgrades[i] : nullptr;
    if (player) player->Upgrade(&magnetUpgrades[i], crane);
    if (!onUpgradeMagnetMaxWeight.empty()) onUpgradeMagnetMaxWeight.Invoke(magnetUpgrades[i].MaxWeight());
}

void UpgradeZone::CheckForUpgradeTutor() {
    if (magnetUpgradeIndex == 0) {
        if (magnetUpgrades.size() < 2 || !GameManager::Instance ||
            !GameManager::Instance->CheckPrice(magnetUpgrades[1].Price()))
            return;
        if (Resource::Instance && Resource::Instance->Player())
            Resource::Instance->Player()->ArrowPointTo(1, &transform(), indicatorColor);
    }
    if (GameManager::Instance) GameManager::Instance->UnsubscribeToMoneyChange(_tutorSubscription);
    _tutorSubscription = 0;
}

}  // namespace game
