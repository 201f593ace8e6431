/*
 * Wires the cranes in two stages: load reads their data and registers a template for each, and the
 * main scene's build later finds those templates by the same index-made names, so load has to run
 * first.
 */
#include "content/vehicles_part.h"

#include "content/crane_data.h"
#include "engine/core/template.h"
#include "game/progression/Resource.h"
#include "game/upgrades/UpgradeZone.h"
#include "game/vehicles/Player.h"

namespace content {

std::string CraneTemplateName(size_t index) {
    return "Crane_" + std::to_string(index);
}

ContentPart VehiclesPart() {
    ContentPart part;
    part.name = "vehicles";
    part.load = [](const BootSettings& settings) {
        SetCranes(LoadCraneData(settings.contentDir));
        RegisterCraneTemplates();
    };
    part.buildMain = [](MainSceneBuild& build) {
        auto* resource = build.resource->GetComponent<game::Resource>();
        game::Player* player = resource->Player();
        // Emptied first so that a second build does not append to the first one's list; position i
        // in the list is then crane i of Cranes().
        player->cranePrefabs.clear();
        for (size_t i = 0; i < Cranes().cranes.size(); ++i)
            player->cranePrefabs.push_back(engine::Template::Named(CraneTemplateName(i)));
        // A first level for as long as no upgrade tables fill the pad.
        if (game::UpgradeZone* zone = resource->UpgradeZone(); zone && zone->magnetUpgrades.empty()) {
            zone->magnetUpgrades = {Cranes().startMagnet};
            zone->craneUpgrades = {Cranes().startCrane};
        }
    };
    return part;
}

}  // namespace content
