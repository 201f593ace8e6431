/*
 * Packs the flow into a ContentPart made of a load step and the two scene builders. The load step
 * has to run before either builder, because the main scene reads its values from Flow() and a
 * snowy location looks up a template registered there.
 */
#include <memory>

#include "content/base/parts.h"
#include "content/flow/flow_data.h"
#include "content/flow/location_scene.h"
#include "content/flow/main_scene.h"
#include "game/progression/Analytics.h"

namespace content {

ContentPart FlowPart() {
    ContentPart part;
    part.name = "flow";
    part.load = [](const BootSettings& settings) {
        SetFlow(LoadFlowData(settings.contentDir));
        // Sent events wait in the data directory for an uploader.
        std::string dir = settings.dataDir;
        // With no data directory the outbox name stays empty too. Without this test the path would
        // become "/analytics.jsonl", at the root of the file system.
        game::Analytics::SetOutbox(dir.empty() ? std::string() : dir + "/analytics.jsonl");
        game::Analytics::SetAttributionOutbox(dir.empty() ? std::string() : dir + "/attribution.jsonl");
        RegisterWeatherTemplates();
    };
    part.buildMain = BuildFlowMainScene;
    part.buildLocation = BuildFlowLocationScene;
    return part;
}

}  // namespace content
