#include "game/ground/GroundController.h"

namespace game {

void GroundController::Init(const LocationEnvironmentData& locationEnvironmentData) {
    _environment = locationEnvironmentData;
}

void GroundController::FirstLoad(int day) {
    InitDay(day);
}

void GroundController::OnBorderCreateScenario(int nextDay) {
    InitDay(nextDay);
}

void GroundController::OnCameraLook() {}

void GroundController::HideIndicators() {
    for (auto& indicator : _unlockedIndicators)
        if (indicator) indicator->Hide();
}

void GroundController::InitDay(int day) {
    _day = day;
    for (auto& indicator : _unlockedIndicators)
        if (indicator) indicator->Show(day);
}

}  // namespace game
