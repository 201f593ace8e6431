/*
 * Supplies the flow's hooks: loading stores the flow data, gives analytics an outbox path (an
 * empty one without a data directory) and registers the weather template that location scenes
 * later fetch by name; the two builders make the main and location scenes.
 */
#include <memory>

#include "content/location_scene.h"
#include "content/main_scene.h"
#include "content/parts.h"
#include "game/progression/Analytics.h"

namespace content {

ContentPart FlowPart() {
    ContentPart part;
    part.name = "flow";
    part.load = [](const BootSettings& settings) {
        SetFlow(LoadFlowData(settings.contentDir));
        // Sent events wait in the data directory for an uploader.
        game::Analytics::SetOutbox(settings.dataDir.empty() ? std::string()
                                                            : settings.dataDir + "/analytics.jsonl");
        RegisterWeatherTemplates();
    };
    part.buildMain = BuildFlowMainScene;
    part.buildLocation = BuildFlowLocationScene;
    return part;
}

}  // namespace content
