#include "game/progression/FirstRunHints.h"

#include "engine/core/color.h"
#include "engine/platform/prefs.h"
#include "game/collection/CraneModel.h"
#include "game/common/LevelProgress.h"
#include "game/common/Resource.h"
#include "game/common/SaveKeys.h"
#include "game/production/Shredder.h"
#include "game/progression/GameManager.h"
#include "game/progression/LevelController.h"
#include "game/progression/LocationSettings.h"
#include "game/ui/HintUI.h"
#include "game/upgrades/UpgradeZone.h"
#include "game/vehicles/Crane.h"
#include "game/vehicles/Player.h"

namespace game {

namespace {
constexpr int kAllDone = (1 << kHintCount) - 1;
// The same request the crane makes when full, so that unloading withdraws it the same way.
constexpr int kShredderArrow = 0;

bool Carrying() {
    Player* player = Resource::CurrentPlayer();
    Crane* crane = player ? player->currentCrane.Get() : nullptr;
    CraneModel* model = crane ? crane->CraneModel() : nullptr;
    return model && model->currentWeight > 0.f;
}
}  // namespace

void FirstRunHints::OnCreate() {
    Instance = this;
    if (engine::Prefs::HasKey(SaveKeys::FirstRunHints)) {
        _done = engine::Prefs::GetInt(SaveKeys::FirstRunHints, 0) & kAllDone;
        return;
    }
    // A day has started on this store before: not a first run, whatever this version brings.
    _done = engine::Prefs::HasKey(SaveKeys::RecordedLevel) ? kAllDone : 0;
    engine::Prefs::SetInt(SaveKeys::FirstRunHints, _done);
}

void FirstRunHints::MarkDone(Hint hint) {
    if (Done(hint)) return;
    _done |= 1 << int(hint);
    engine::Prefs::SetInt(SaveKeys::FirstRunHints, _done);
}

void FirstRunHints::OnFrame() {
    if (_done == kAllDone) {
        if (_current) Became(std::nullopt);
        return;
    }
    LevelController* level = LevelController::Instance.Get();
    if (!level || !level->LocationSettings()) return;  // nothing to teach before a yard is there
    UpgradeZone* zone = Resource::Instance ? Resource::Instance->UpgradeZone() : nullptr;

    bool carrying = Carrying();
    bool changingDay = !level->ReadyForNextDay();
    bool upgraded = zone && zone->magnetUpgradeIndex > 0;
    bool affordable = zone && zone->magnetUpgradeIndex == 0 && zone->magnetUpgrades.size() >= 2 &&
                      GameManager::Instance &&
                      GameManager::Instance->CheckPrice(zone->magnetUpgrades[1].Price());

    // What the player has done, whether or not its hint was ever shown.
    if (carrying || LevelProgress::CollectedWeight() > 0.f) MarkDone(Hint::DriveUnderJunk);
    if (LevelProgress::CollectedWeight() > 0.f) MarkDone(Hint::UnloadAtShredder);
    if (upgraded) MarkDone(Hint::BuyUpgrade);
    if (changingDay) MarkDone(Hint::NextDay);

    const bool due[kHintCount] = {true, carrying, affordable, LevelProgress::IsComplete() && !changingDay};
    std::optional<Hint> now;
    // A day or location change has the screen to itself.
    for (int i = 0; i < kHintCount && !changingDay; ++i)
        if (due[i] && !Done(Hint(i))) now = Hint(i);
    if (now != _current) Became(now);
}

void FirstRunHints::Became(std::optional<Hint> hint) {
    _current = hint;
    if (strip) strip->Show(hint ? std::optional<int>(int(*hint)) : std::nullopt);
    if (hint != Hint::UnloadAtShredder) return;
    // The first load: the arrow shows the way to the shredder too, until the load is dropped in.
    Player* player = Resource::CurrentPlayer();
    LocationSettings* settings =
        LevelController::Instance ? LevelController::Instance->LocationSettings() : nullptr;
    Shredder* shredder = settings ? settings->Shredder().Get() : nullptr;
    if (player && shredder)
        player->ArrowPointTo(kShredderArrow, &shredder->transform(), engine::Color::White());
}

}  // namespace game
