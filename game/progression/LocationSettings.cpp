/*
 * Sets up a location as its scene is created, then switches between its days. OnCreate lists the
 * days, gives the environment to the ground and creates the weather. ActivateDay depends on that
 * list and leaves one day's object active.
 */
#include "game/progression/LocationSettings.h"

#include "engine/core/game_object.h"
#include "game/common/GameCamera.h"
#include "game/common/Resource.h"
#include "game/ground/GroundController.h"
#include "game/ground/WeatherParticle.h"
#include "game/vehicles/Player.h"

namespace game {

void LocationSettings::OnCreate() {
    // Days are addressed by position, so day1 is index 0 and day3 is index 2.
    days = {day1, day2, day3};
    if (auto* ground = GroundController()) ground->Init(_environmentData);

    bool snow = false;
    if (_environmentData.WeatherParticle().valid()) {
        engine::GameObject* weather = _environmentData.WeatherParticle().Instantiate(&transform());
        if (auto* effect = weather->GetComponent<WeatherParticle>()) {
            if (GameCamera::Instance) effect->SetFollowTransform(&GameCamera::Instance->transform());
        }
        snow = true;
    }
    if (Resource::Instance && Resource::Instance->Player())
        Resource::Instance->Player()->EnableParticle(snow);
}

void LocationSettings::ActivateDay(int index, bool firstLoad) {
    for (int i = 0; i < int(days.size()); ++i)
        if (days[size_t(i)]) days[size_t(i)]->SetActive(i == index);
    auto* ground = GroundController();
    if (!ground) return;
    // Only for a freshly loaded scene; when the day changes within a scene, LevelController has
    // already run the ground's border sequence.
    if (firstLoad) ground->FirstLoad(index);
    ground->HideIndicators();
}

GroundController* LocationSettings::GroundController() const {
    return _groundController.Get();
}

}  // namespace game
