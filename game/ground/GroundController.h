#pragma once
// The parent of a location's ground tiles: sets them up for a day and builds the yard's edge pieces,
// at once on a first load or piece by piece during the day-change look-around. The tiles and the
// border queue join with the ground tiles; until then the yard is its authored ground.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/ground/LocationEnvironmentData.h"
#include "game/ground/UnlockedIndicator.h"

namespace game {

class GroundController : public engine::Component {
public:
    void Init(const LocationEnvironmentData& locationEnvironmentData);
    void FirstLoad(int day);
    void OnBorderCreateScenario(int nextDay);
    void OnCameraLook();
    void HideIndicators();

    int currentDay() const { return _day; }

    std::vector<engine::Handle<UnlockedIndicator>> _unlockedIndicators;

private:
    void InitDay(int day);

    LocationEnvironmentData _environment;
    int _day = -1;
};

}  // namespace game
