/*
 * Moves the game through days and locations as a chain of routines and callbacks. OnNextButton
 * sets _changing and takes one of two paths. If the location has another day, ChangeDayScenario,
 * LookAfterBorders and NextDay bring it up in the scene already loaded; otherwise NextLocation
 * swaps scenes and OnSceneLoaded picks up the new root. _changing is cleared just before the new
 * day is activated, and until then further requests are refused. Both paths save the new position.
 */
#include "game/progression/LevelController.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/prefs.h"
#include "game/collection/CollactableCube.h"
#include "game/collection/JunkSorter.h"
#include "game/common/BindToOwner.h"
#include "game/common/Delay.h"
#include "game/common/GameCamera.h"
#include "game/common/LevelProgress.h"
#include "game/common/Resource.h"
#include "game/common/Saturate.h"
#include "game/common/SaveKeys.h"
#include "game/ground/GroundController.h"
#include "game/progression/Analytics.h"
#include "game/progression/GameManager.h"
#include "game/progression/LocationSettings.h"
#include "game/ui/UIManager.h"
#include "game/upgrades/UpgradeZone.h"
#include "game/vehicles/Player.h"

namespace game {

namespace {
// Can be null, and is looked up at each use so that a delayed callback does not hold an old
// pointer.
UIManager* UI() {
    return UIManager::Instance.Get();
}
}  // namespace

void LevelController::OnCreate() {
    // The first controller stays. A second one destroys its own object and leaves before it reads
    // the save or subscribes to anything.
    if (Instance && Instance.Get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;

    _currentLocationIndex = engine::Prefs::GetInt(SaveKeys::CurrentLocationIndex, 0);
    _currentDay = engine::Prefs::GetInt(SaveKeys::CurrentDay, 0);
    // With three locations the valid indices are 0 to 2, so a saved 3 or -1 falls back to 0. The
    // day goes back to 0 too, because it was counted within the rejected location.
    if (_currentLocationIndex < 0 || _currentLocationIndex >= int(allLocations.size())) {
        // Only a damaged or foreign store holds such an index; the overall day number is kept.
        engine::Log::Info("saved location " + std::to_string(_currentLocationIndex) +
                          " is not in the list of locations; starting at location 0, day 0");
        _currentLocationIndex = 0;
        _currentDay = 0;
    }
    if (!allLocations.empty()) _location = allLocations[size_t(_currentLocationIndex)];

    _loadedSubscription =
        engine::SceneManager::SubscribeLoaded(BindToOwner(this, &LevelController::OnSceneLoaded));
    _deliveredSubscription = CollactableCube::onIdentifierDelivered.AddListener(
        BindToOwner(this, &LevelController::AddIndentifier));
}

void LevelController::OnDestroy() {
    // 0 means no subscription was made, as for a duplicate that left OnCreate early.
    if (_loadedSubscription) engine::SceneManager::UnsubscribeLoaded(_loadedSubscription);
    _loadedSubscription = 0;
    CollactableCube::onIdentifierDelivered.RemoveListener(_deliveredSubscription);
    _deliveredSubscription = 0;
}

// The overall day number, counted from 1 across all locations. It is read from the store on every
// call, so it needs no controller instance and changes as soon as Save has run.
int LevelController::CurrentLevel() {
    return engine::Prefs::GetInt(SaveKeys::CurrentLevel, 1);
}

LocationSettings* LevelController::LocationSettings() const {
    return _locationSettings.Get();
}

engine::Transform* LevelController::GetLevelSceneRoot() const {
    auto* settings = LocationSettings();
    return settings ? &settings->transform() : nullptr;
}

// Gives the number of days, the current day counted from 0, and the icon of the location that
// comes next. The next index wraps: with three locations, index 2 gives (2 + 1) % 3 = 0. The empty
// check also keeps the modulo from dividing by zero.
std::tuple<int, int, engine::Sprite> LevelController::GetProgressionSettings() const {
    auto* settings = LocationSettings();
    int days = settings ? settings->DaysCount() : 0;
    engine::Sprite icon;
    if (!allLocations.empty())
        icon = allLocations[size_t(_currentLocationIndex + 1) % allLocations.size()].LocationIcon();
    return {days, _currentDay, icon};
}

// Only starts the load and waits for it, checking once a frame; the yard is set up by
// OnSceneLoaded. Control goes back to the player through LoadLevelCallback, 0.3 seconds of real
// time after the load is done.
engine::Routine LevelController::LoadScene(bool firstLoad) {
    if (UI()) UI()->ShowSceneLoadingPanel(true);
    auto operation = engine::SceneManager::LoadAdditive(_location.Name());
    if (UI()) UI()->InitSceneLoadingPanel(operation, firstLoad);
    while (!operation->isDone) co_await engine::NextFrame{};
    DelayedCallRealtime(0.3f, [] {
        if (GameManager::Instance) GameManager::Instance->LoadLevelCallback();
    });
}

void LevelController::LoadLocation(bool firstLoad) {
    StartRoutine(LoadScene(firstLoad));
}

// The first load, the move to the next location and a live rebuild all arrive here. A scene
// without LocationSettings on a root object is ignored. The day check reads the list that
// LocationSettings::OnCreate fills, so that must have run by now.
void LevelController::OnSceneLoaded(const engine::Scene& scene) {
    for (engine::GameObject* root : engine::SceneManager::RootObjects(scene.id)) {
        // The game:: prefix is needed because the bare name means the accessor method inside this
        // class.
        if (auto* settings = root->GetComponent<game::LocationSettings>()) {
            _locationSettings = settings;
            if (!settings->IsDayAvailable(_currentDay)) {
                // Only a damaged or foreign store holds such a day; the location is kept.
                engine::Log::Info("saved day " + std::to_string(_currentDay) + " is not a day of location " +
                                  std::to_string(_currentLocationIndex) + "; starting at its day 0");
                _currentDay = 0;
            }
            _changing = false;
            LoadDay(true);
            return;
        }
    }
}

void LevelController::LoadDay(bool firstLoad) {
    auto* settings = LocationSettings();
    if (settings && settings->IsDayAvailable(_currentDay)) settings->ActivateDay(_currentDay, firstLoad);
}

void LevelController::OnNextButton() {
    if (!ReadyForNextDay()) return;
    _changing = true;
    LevelProgress::Reset();
    auto* settings = LocationSettings();
    // With three days, day 0 moves on to 1 and day 1 to 2; from day 2, index 3 is not available
    // and the location changes. The day is raised at once, so the steps that follow already work
    // with the new one.
    if (settings && settings->IsDayAvailable(_currentDay + 1)) {
        _currentDay += 1;
        StartRoutine(DayCompleteScenario([this] { ChangeDayScenario(); }));
    } else {
        StartRoutine(DayCompleteScenario([this] { ChangeLocationScenario(); }));
    }
}

// Both kinds of change share this pause; followUp is the step that sets them apart.
engine::Routine LevelController::DayCompleteScenario(std::function<void()> followUp) {
    if (GameCamera::Instance) GameCamera::Instance->SetDayCompleteOffset();
    if (UI()) UI()->ShowDayCompletePanel();
    co_await engine::WaitSeconds{1.5f};
    followUp();
}

void LevelController::ChangeDayScenario() {
    if (UI()) UI()->HideAllPanels(false);
    // Runs when the camera reports its arrival, or at once if there is no camera or start point,
    // so the sequence goes on either way.
    auto afterArrival = BindToOwner(this, [](LevelController* self) {
        if (auto* settings = self->LocationSettings())
            if (auto* ground = settings->GroundController())
                ground->OnBorderCreateScenario(self->_currentDay);
        self->StartRoutine(self->LookAfterBorders());
    });
    auto* settings = LocationSettings();
    if (GameCamera::Instance && settings && settings->CameraAnimStartPoint())
        GameCamera::Instance->PrepareForBorderAnimation(settings->CameraAnimStartPoint(), afterArrival);
    else
        afterArrival();
}

engine::Routine LevelController::LookAfterBorders() {
    co_await engine::WaitSeconds{0.5f};
    auto onLook = BindToOwner(this, [](LevelController* self) {
        if (auto* settings = self->LocationSettings())
            if (auto* ground = settings->GroundController()) ground->OnCameraLook();
    });
    // Without a camera the look step is left out and the new day begins directly.
    auto done = BindToOwner(this, &LevelController::NextDay);
    if (GameCamera::Instance)
        GameCamera::Instance->LookAtBorders(onLook, done);
    else
        done();
}

// The switch itself sits in the callback, which the UI runs during its next-day sequence.
// _changing stays set until then.
void LevelController::NextDay() {
    auto callback = BindToOwner(this, [](LevelController* self) {
        self->_changing = false;
        self->LoadDay(false);
        if (GameManager::Instance) GameManager::Instance->LoadLevelCallback();
        if (auto* player = Resource::CurrentPlayer()) player->ResetCrane();
        self->ResetSavedIdentifiers();
    });
    if (UI()) UI()->OnNextDay(callback);
    Save();
    // Comes after Save so that the level numbers line up: at level 4, Save reports the end of 4
    // and stores 5, and LoadLevelCallback then reports the start of 5.
    if (!UI()) callback();
}

void LevelController::ChangeLocationScenario() {
    // Set before NextLocation saves, so the new location is not stored with the old location's
    // day.
    _currentDay = 0;
    JunkSorter::Reset();
    if (GameManager::Instance) GameManager::Instance->GetMoneyFromFinalProductCounter();
    NextLocation();
}

void LevelController::NextLocation() {
    _currentLocationIndex += 1;
    // After the last location the chain starts over: with three, 2 becomes 3 and then 0.
    if (_currentLocationIndex >= int(allLocations.size())) _currentLocationIndex = 0;
    if (UI()) {
        UI()->ShowFade(
            [] {
                if (auto* player = Resource::CurrentPlayer()) player->ResetCrane();
                if (GameCamera::Instance) GameCamera::Instance->SetVehicleOffset();
                if (auto* ui = UI()) {
                    ui->ShowSceneLoadingPanel(true);
                    // No load operation exists yet at this point; LoadScene passes the real one to
                    // the panel later.
                    ui->InitSceneLoadingPanel(nullptr, false);
                }
            },
            0.f);
    }
    StartRoutine(LoadNextLocation());
    Save();
}

engine::Routine LevelController::LoadNextLocation() {
    co_await engine::WaitSeconds{0.6f};
    // _location still names the old scene here, as NextLocation changed only the index. Unload
    // must therefore come before the assignment below.
    engine::SceneManager::Unload(_location.Name());
    _location = allLocations[size_t(_currentLocationIndex)];
    co_await LoadScene(false);
}

bool LevelController::ReloadLocation() {
    if (!ReadyForNextDay()) return false;
    // Cleared by OnSceneLoaded when it finds the root of the rebuilt scene.
    _changing = true;
    StartRoutine(RebuildLocation());
    return true;
}

engine::Routine LevelController::RebuildLocation() {
    // As at a start at this day: the day's junk registers its weight again from the new scene, and
    // the magnet's class sorts it into what it lifts and what it leaves.
    // Delivered pieces note themselves again as the new scene starts.
    JunkSorter::Reset();
    LevelProgress::Reset();
    IdentifiersForReset.clear();
    engine::SceneManager::Unload(_location.Name());
    co_await engine::NextFrame{};  // the old scene is gone at the end of the frame
    auto operation = engine::SceneManager::LoadAdditive(_location.Name());
    while (!operation->isDone) co_await engine::NextFrame{};
    co_await engine::WaitFrames{2};  // today's pieces start and join the sorter
    // This path does not go through LoadLevelCallback, so the zone is loaded here, with no start
    // panel and no level-start report.
    if (Resource::Instance)
        if (auto* zone = Resource::Instance->UpgradeZone()) zone->Load();
    if (auto* player = Resource::CurrentPlayer()) player->ResetCrane();
}

void LevelController::Save() {
    engine::Prefs::SetInt(SaveKeys::CurrentLocationIndex, _currentLocationIndex);
    engine::Prefs::SetInt(SaveKeys::CurrentDay, _currentDay);
    int level = CurrentLevel();
    Analytics::LevelEnd(level);
    // Added in 64 bits, as 2,147,483,647 + 1 does not fit an int.
    engine::Prefs::SetInt(SaveKeys::CurrentLevel, Saturated(int64_t(level) + 1));
}

// Each identifier is its own key in the store, written as decimal text: piece 57 is held under
// "57". Emptying the list afterwards leaves it ready for the new day's deliveries.
void LevelController::ResetSavedIdentifiers() {
    engine::Log::Info("ResetSavedIdentifiers " + std::to_string(IdentifiersForReset.size()));
    for (int id : IdentifiersForReset) engine::Prefs::DeleteKey(std::to_string(id));
    IdentifiersForReset.clear();
}

}  // namespace game
