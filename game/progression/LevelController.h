#pragma once
// The chain of locations and their days: loads location scenes, switches days on, runs the
// sequences between days and between locations, and saves where the player is.
#include <functional>
#include <tuple>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "game/progression/Location.h"

namespace game {

class LocationSettings;
using LocationSettingsRef = engine::Handle<LocationSettings>;

class LevelController : public engine::Component {
public:
    static inline engine::Handle<LevelController> Instance;

    engine::Routine LoadScene(bool firstLoad);
    void LoadLocation(bool firstLoad);
    void OnNextButton();
    static int CurrentLevel();
    void AddIndentifier(int _i) { IdentifiersForReset.push_back(_i); }
    std::tuple<int, int, engine::Sprite> GetProgressionSettings() const;
    engine::Transform* GetLevelSceneRoot() const;
    game::LocationSettings* LocationSettings() const;

    // False until a location's settings exist and while a day or location change runs: a next-day
    // action then would skip ahead.
    bool ReadyForNextDay() const { return LocationSettings() && !_changing; }
    // The current location's content changed under the running game (a designer's live reload):
    // its scene is built again at the current day from the new data, the saved progress kept. False,
    // and nothing done, while a day or location change runs or before a location is there.
    bool ReloadLocation();
    int currentLocationIndex() const { return _currentLocationIndex; }
    int currentDay() const { return _currentDay; }

    void OnCreate() override;
    void OnDestroy() override;

    // Set by the scene builder.
    std::vector<Location> allLocations;
    std::vector<int> IdentifiersForReset;

private:
    void OnSceneLoaded(const engine::Scene& scene);
    void LoadDay(bool firstLoad);
    engine::Routine DayCompleteScenario(std::function<void()> followUp);
    void ChangeDayScenario();
    engine::Routine LookAfterBorders();
    void NextDay();
    void ChangeLocationScenario();
    void NextLocation();
    engine::Routine LoadNextLocation();
    engine::Routine RebuildLocation();
    void Save();
    void ResetSavedIdentifiers();

    int _currentLocationIndex = 0;
    int _currentDay = 0;
    Location _location;
    LocationSettingsRef _locationSettings;
    int _loadedSubscription = 0;
    int _deliveredSubscription = 0;
    bool _changing = false;
};

}  // namespace game
