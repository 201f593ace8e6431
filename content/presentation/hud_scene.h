#pragma once
// Builds the presentation's UI into the main scene's canvas: the gameplay HUD, the next-day button,
// the crane indicators, the first run's hints, the tutorial hand and the frame-rate readout.
#include <memory>
#include <string>

#include "content/presentation/presentation_data.h"
#include "engine/core/game_object.h"
#include "engine/platform/audio.h"

namespace game {
class GameplayPanel;
class HintUI;
class Player;
class StartPanel;
class UIManager;
}  // namespace game

namespace content {

void BuildGameplayHud(game::GameplayPanel& panel, const PresentationData& data,
                      std::shared_ptr<engine::AudioClip> counting, float countingVolume);
// The first run's hint strip; the hints themselves are game::FirstRunHints.
game::HintUI* BuildHints(game::GameplayPanel& panel, const HintLook& look);
// The arrow at the screen's edge towards the nearest liftable piece out of view.
void BuildEdgeMarker(game::GameplayPanel& panel, const EdgeMarkerLook& look, game::Player* player);
void BuildIndicators(game::UIManager& ui, const PresentationData& data);
void BuildTutorialHand(game::StartPanel& panel, const TutorialLook& look);
void BuildFpsReadout(engine::GameObject* canvas, const FpsLook& look);
// A one-line message over everything on `canvas`, e.g. a broken content file while it is watched.
engine::GameObject* BuildMessageLine(engine::GameObject* canvas, const std::string& name,
                                     const FpsLook& look);

}  // namespace content
