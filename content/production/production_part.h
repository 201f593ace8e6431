#pragma once
// The production line's content: physics layers, the junk of every day, every location's shredder
// station, and the templates of scrap, products, auras, coins and weight labels.
#include "content/base/parts.h"
#include "content/production/production_data.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace game {
class DropMarker;
}

namespace content {

ContentPart ProductionPart();

// Names the production templates are registered under.
namespace production_templates {
inline constexpr const char* ScrapGroup = "ScrapGroup";
inline constexpr const char* ScrapContainer = "ScrapContainer";
inline constexpr const char* FinalProductAura = "FinalProductAura";
inline constexpr const char* Coin = "Coin";
inline constexpr const char* WeightUI = "WeightUI";
}  // namespace production_templates

// Physics layer names and which of them meet, as production.json sets them.
void ApplyProductionLayers();

// Builds the shredder station of a location under its root and hands it to its settings.
void BuildShredderStation(LocationSceneBuild& build);

// Builds the sign over the press mouth under the station's root.
game::DropMarker* BuildDropMarker(engine::Transform* station, const DropMarkerData& data);

// Builds one junk piece of the day: its model, collider and record. Not yet classified.
engine::GameObject* BuildJunkPiece(const JunkPiece& piece, engine::Transform* parent);

}  // namespace content
