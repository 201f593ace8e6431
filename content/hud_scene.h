#pragma once
// Builds the presentation's UI into the main scene's canvas: the gameplay HUD, the next-day button,
// the crane indicators, the tutorial hand and the frame-rate readout.
#include <memory>
#include <string>

#include "content/presentation_data.h"
#include "engine/core/game_object.h"
#include "engine/platform/audio.h"

namespace game {
class GameplayPanel;
class StartPanel;
class UIManager;
}  // namespace game

namespace content {

void BuildGameplayHud(game::GameplayPanel& panel, const PresentationData& data,
                      std::shared_ptr<engine::AudioClip> counting, float countingVolume);
void BuildIndicators(game::UIManager& ui, const PresentationData& data);
void BuildTutorialHand(game::StartPanel& panel, const TutorialLook& look);
void BuildFpsReadout(engine::GameObject* canvas, const FpsLook& look);
// A one-line message over everything on `canvas`, e.g. a broken content file while it is watched.
engine::GameObject* BuildMessageLine(engine::GameObject* canvas, const std::string& name,
                                     const FpsLook& look);

}  // namespace content
