/*
 * Puts LevelController's current level number in the day text on each show, after UIPanel's own.
 */
#include "game/ui/DayCompletePanel.h"

#include <string>

#include "game/progression/LevelController.h"

namespace game {

void DayCompletePanel::Show(bool force) {
    UIPanel::Show(force);
    if (dayText) dayText->SetText(std::to_string(LevelController::CurrentLevel()));
}

}  // namespace game
