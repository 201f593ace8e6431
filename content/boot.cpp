/*
 * Runs the content parts through their stages: loading, the main scene and the location scenes.
 * All stages walk one shared list in order, skipping a part that has no function for that stage.
 * Loading fills that list, so it has to come before either kind of scene is built.
 */
#include "content/boot.h"

#include "content/arrow/arrow_part.h"
#include "content/base/parts.h"
#include "content/ground/ground_part.h"
#include "content/pause/pause_part.h"
#include "content/presentation/presentation_part.h"
#include "content/production/production_part.h"
#include "content/proving/proving_ground.h"
#include "content/upgrades/upgrade_part.h"
#include "content/vehicles/vehicles_part.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace content {

namespace {
std::vector<ContentPart>& AllParts() {
    static std::vector<ContentPart> parts;
    return parts;
}
}  // namespace

const std::vector<ContentPart>& Parts() {
    return AllParts();
}

void SetParts(std::vector<ContentPart> parts) {
    AllParts() = std::move(parts);
}

std::vector<ContentPart> PartsInLoadOrder() {
    // One line per subsystem; the flow comes first, later parts add to what it built.
    return {
        FlowPart(),         ProductionPart(), VehiclesPart(), ArrowPart(), UpgradesPart(),
        PresentationPart(), GroundPart(),     ProvingPart(),  PausePart(),
    };
}

void Load(const BootSettings& settings) {
    SetParts(PartsInLoadOrder());
    // A ContentError from one part ends the whole load, so later parts do not run and no scene
    // builder is registered.
    for (auto& part : Parts())
        if (part.load) part.load(settings);

    const FlowData& flow = Flow();
    for (size_t i = 0; i < flow.locations.size(); ++i) {
        // Captures only the index and looks the location up when the scene is built, so a builder
        // holds no pointer into flow data that a later load may replace.
        engine::SceneManager::RegisterBuilder(flow.locations[i].scene, [i] {
            engine::BuildScope scope;
            LocationSceneBuild build;
            build.location = &Flow().locations[i];
            build.index = int(i);
            for (auto& part : Parts())
                if (part.buildLocation) part.buildLocation(build);
        });
    }
}

void BuildMainScene() {
    engine::BuildScope scope;
    // One build record passes through every part, which is how later parts reach the objects set
    // by earlier ones.
    MainSceneBuild build;
    for (auto& part : Parts())
        if (part.buildMain) part.buildMain(build);
}

}  // namespace content
