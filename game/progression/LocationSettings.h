#pragma once
// The root of a location scene: its three days, its ground, its shredder station, the point where
// the camera starts the day-change look-around, and its environment.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/ground/LocationEnvironmentData.h"

namespace game {

class GroundController;
class Shredder;
using GroundControllerRef = engine::Handle<GroundController>;
using ShredderRef = engine::Handle<Shredder>;

class LocationSettings : public engine::Component {
public:
    void OnCreate() override;

    void ActivateDay(int index, bool firstLoad);
    bool IsDayAvailable(int index) const { return index >= 0 && index < int(days.size()); }
    int DaysCount() const { return int(days.size()); }

    game::GroundController* GroundController() const;
    engine::Transform* CameraAnimStartPoint() const { return _cameraAnimStartPoint.Get(); }
    const ShredderRef& Shredder() const { return _shredder; }

    // Set by the scene builder.
    engine::Handle<engine::GameObject> day1, day2, day3;
    GroundControllerRef _groundController;
    engine::Handle<engine::Transform> _cameraAnimStartPoint;
    ShredderRef _shredder;
    LocationEnvironmentData _environmentData;
    std::vector<engine::Handle<engine::GameObject>> days;
};

}  // namespace game
