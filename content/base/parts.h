#pragma once
// Content is built by parts, one per subsystem: each loads and checks its own data files, registers
// its templates, and adds its pieces to the main scene and to every location scene. boot.cpp lists
// the parts, one line each.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "content/base/boot_settings.h"
#include "engine/core/game_object.h"

namespace engine {
class Camera;
}

namespace game {
class LocationSettings;
}

namespace content {

struct LocationData;

// The main scene as the flow part built it, for later parts to add to.
struct MainSceneBuild {
    engine::GameObject* canvas = nullptr;  // the UI canvas
    engine::GameObject* resource = nullptr;
    engine::Camera* camera = nullptr;  // the camera that draws the game
};

// One location scene being built.
struct LocationSceneBuild {
    const LocationData* location = nullptr;
    int index = 0;
    engine::GameObject* root = nullptr;
    game::LocationSettings* settings = nullptr;
    std::array<engine::GameObject*, 3> days{};
    engine::GameObject* ground = nullptr;
};

struct ContentPart {
    std::string name;
    std::function<void(const BootSettings&)> load;
    std::function<void(MainSceneBuild&)> buildMain;
    std::function<void(LocationSceneBuild&)> buildLocation;
};

const std::vector<ContentPart>& Parts();
void SetParts(std::vector<ContentPart> parts);

ContentPart FlowPart();

}  // namespace content
