#pragma once
// The upgrade pad: a trigger in the main scene. Driving onto it opens the upgrade panel with the next
// level's offer; a purchase charges the wallet, saves the level and hands its records to the player.
// After every location load and day change Load applies the saved level again, without charging.
// Until the first level is bought the pad is also the tutorial's target, pointed at once at most.
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/common/Event.h"
#include "game/common/UpgradeData.h"

namespace game {

class Player;
using OnUpgradeMagnetMaxWeight = Event<int>;

class UpgradeZone : public engine::Component {
public:
    // What the upgrade button shows for the level held.
    struct Offer {
        const MagnetUpgrade* current = nullptr;
        const MagnetUpgrade* next = nullptr;  // none at the last level
        std::string price;                    // next's price in plain digits, or "MAX"
        bool canUpgrade = false;
        bool lastUpgrade = false;
    };

    // Buys the next level; does nothing at the last one.
    void OnMagnetUpgradeButton();
    // Applies the saved level: junk re-sorted, the level's crane and junk classes set up.
    void Load();
    // Requires a next level.
    int GetPrice() const { return magnetUpgrades[size_t(magnetUpgradeIndex + 1)].Price(); }
    Offer CurrentOffer() const;
    // What buying the offer gives, from gainMagnet or gainCrane; empty at the last level.
    std::string GainText(const Offer& offer) const;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerLeave(engine::Collider& other) override;

    bool playerOnUpgradeZone = false;
    engine::Handle<game::Player> player;
    std::vector<MagnetUpgrade> magnetUpgrades;  // level 0 first
    std::vector<CraneUpgrade> craneUpgrades;    // entry i goes with level i
    engine::Color indicatorColor = engine::Color::White();
    OnUpgradeMagnetMaxWeight onUpgradeMagnetMaxWeight;
    int magnetUpgradeIndex = 0;
    // "{0}" and "{1}": the magnet's class now and after; "{0}" the new crane's load limit.
    std::string gainMagnet = "Magnet {0} > {1} kg", gainCrane = "New crane: {0} kg load";

private:
    void Upgrade();
    void CheckForUpgradeTutor();
    void ShowOffer(bool delayed);
    void OnPurchase();

    int _tutorSubscription = 0;
};

}  // namespace game
