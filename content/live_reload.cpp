/*
 * Asks the level controller to rebuild the location and shows content errors on the canvas. The
 * message object is made at the first error and later found by name, so clearing an error just
 * empties its text.
 */
#include "content/live_reload.h"

#include "content/presentation/hud_scene.h"
#include "content/presentation/presentation_data.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/progression/LevelController.h"

namespace content {

namespace {
constexpr const char* kLineName = "ContentError";
}

bool ReloadCurrentLocation() {
    // Without a level controller the answer is also false.
    auto* levels = game::LevelController::Instance.Get();
    return levels && levels->ReloadLocation();
}

void ShowContentError(const std::string& line) {
    engine::World& world = engine::World::Current();
    engine::GameObject* obj = world.Find(kLineName);
    if (!obj && line.empty()) return;
    if (!obj) {
        engine::GameObject* canvas = world.Find("Canvas");
        // With no canvas to hold it, the message is dropped.
        if (!canvas) return;
        engine::BuildScope scope;
        obj = BuildMessageLine(canvas, kLineName, Presentation().contentError);
    }
    // Kept, with an empty line when mended, so the next error finds it again.
    obj->transform().SetAsLastSibling();  // over every panel
    if (auto* text = obj->GetComponent<engine::Text>()) text->SetText(line);
}

}  // namespace content
