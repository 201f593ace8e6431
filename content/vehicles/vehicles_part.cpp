#include "content/vehicles/vehicles_part.h"

#include "content/flow/flow_data.h"
#include "content/vehicles/crane_data.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/common/Resource.h"
#include "game/vehicles/Player.h"

namespace content {

std::string CraneTemplateName(size_t index) {
    return "Crane_" + std::to_string(index);
}

engine::Camera* BuildInputCamera() {
    // Drags are measured through a camera that stays put with the driving view's angles: through
    // the following camera the finger's anchor would slide away under a moving crane, and the
    // drag would grow with the distance driven. Its narrow view makes full throttle a drag of
    // about 70 to 90 pixels.
    const FlowTuning& t = Flow().tuning;
    engine::GameObject* inputCam = engine::CreateObject("InputCamera");
    inputCam->transform().SetPositionAndRotation(t.vehicle.position, engine::Euler(t.vehicle.rotation));
    auto* camera = inputCam->AddComponent<engine::Camera>();
    camera->fieldOfView = Cranes().inputFieldOfView;
    camera->SetEnabled(false);  // never draws
    return camera;
}

ContentPart VehiclesPart() {
    ContentPart part;
    part.name = "vehicles";
    part.load = [](const BootSettings& settings) {
        SetCranes(LoadCraneData(settings.contentDir));
        RegisterCraneTemplates();
        RegisterCraneEffects();
    };
    part.buildMain = [](MainSceneBuild& build) {
        auto* resource = build.resource->GetComponent<game::Resource>();
        resource->inputCamera = BuildInputCamera();
        UseCraneEffects(*resource);
        game::Player* player = resource->Player();
        player->cranePrefabs.clear();
        for (size_t i = 0; i < Cranes().cranes.size(); ++i)
            player->cranePrefabs.push_back(engine::Template::Named(CraneTemplateName(i)));
    };
    return part;
}

}  // namespace content
