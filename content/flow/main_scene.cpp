/*
 * Builds the main scene from the stored flow data, so SetFlow must have run before. The steps
 * follow their needs: the camera rig and the canvas come first, because the singletons take
 * pointers to the camera, the money text and the joystick. Those singletons are then tied together
 * through the Resource component, which holds the pointers to the scene's pieces. The canvas, the
 * camera and the Resource's object go back to the caller through the build record.
 */
#include "content/flow/main_scene.h"

#include "content/base/looks.h"
#include "content/flow/camera_rig.h"
#include "content/flow/main_canvas.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "game/common/Resource.h"
#include "game/input/InputControl.h"
#include "game/input/Joystick.h"
#include "game/progression/Analytics.h"
#include "game/progression/GameManager.h"
#include "game/progression/LevelController.h"
#include "game/upgrades/UpgradeZone.h"
#include "game/vehicles/Player.h"

namespace content {

using engine::GameObject;

namespace {

// Sets the fog's distances but not its colour, which BuildFlowLocationScene writes for each
// location. The fog starts with the normal end distance; the one for the border animation isn't
// applied here.
void SunAndFog(const FlowTuning& t) {
    engine::RenderSettings& render = engine::RenderSettings::Current();
    render.fog = true;
    render.fogStart = t.fogStart;
    render.fogEnd = t.normalFogEnd;

    GameObject* sun = engine::CreateObject("Sun");
    sun->transform().SetEulerAngles(t.sunRotation);
    // The light gets no values of its own, so the object's rotation is all that the tuning decides
    // about the sun.
    sun->AddComponent<engine::Light>();
}

// The game's singletons, and the Resource that hands the scene's pieces to everyone else.
GameObject* Singletons(const FlowData& flow, const MainCanvas& canvas, engine::Camera* camera) {
    GameObject* managerObj = engine::CreateObject("GameManager");
    auto* manager = managerObj->AddComponent<game::GameManager>();
    manager->moneyCountText = canvas.moneyText;
    managerObj->AddComponent<game::Analytics>();

    GameObject* levelObj = engine::CreateObject("LevelController");
    auto* level = levelObj->AddComponent<game::LevelController>();
    // One entry for each location, in the order of locations.json. The same scene name is given to
    // the root object in BuildFlowLocationScene, so both must keep using loc.scene.
    for (auto& loc : flow.locations) level->allLocations.emplace_back(loc.scene, GradientSprite(loc.icon));

    GameObject* inputObj = engine::CreateObject("InputControl");
    auto* input = inputObj->AddComponent<game::InputControl>();
    // The entry is built from the joystick's pointer, so the canvas has to exist already and the
    // joystick must outlive this list's use of it.
    input->inputHandlers.emplace_back(canvas.joystick);

    GameObject* playerObj = engine::CreateObject("Player");
    auto* player = playerObj->AddComponent<game::Player>();
    GameObject* spawn = engine::CreateObject("SpawnPoint", &playerObj->transform());
    // The object is a child of the player, but the authored point is set as a world position, not
    // as an offset from the player.
    spawn->transform().SetPosition(flow.tuning.spawnPoint);
    player->spawnPoint = &spawn->transform();

    GameObject* zoneObj = engine::CreateObject("UpgradeZone");
    auto* zone = zoneObj->AddComponent<game::UpgradeZone>();
    zone->player = player;

    // An empty object that serves as a parent; Resource below passes its transform on.
    GameObject* notCollected = engine::CreateObject("NotCollectedItems");

    GameObject* resourceObj = engine::CreateObject("Resource");
    // Comes last because it points at the zone, the input, the player and the parent object made
    // above.
    auto* resource = resourceObj->AddComponent<game::Resource>();
    resource->upgradeZone = zone;
    resource->inputControl = input;
    resource->inputCamera = camera;
    resource->canvas = canvas.canvas;
    resource->player = player;
    resource->notCollectedItemsParent = &notCollected->transform();
    // Collected coins fly to the money counter, so this is the transform of the counter's object
    // on the canvas rather than of something in the world.
    resource->coinUITransform = &canvas.money->transform();
    // The load bar's materials come with the production part.
    return resourceObj;
}

}  // namespace

void BuildFlowMainScene(MainSceneBuild& build) {
    // A reference, not a copy: the builders below read straight from the stored data.
    const FlowData& flow = Flow();
    SunAndFog(flow.tuning);
    engine::Camera* camera = BuildCameraRig(flow.tuning);
    MainCanvas canvas = BuildMainCanvas(flow.tuning);
    GameObject* resource = Singletons(flow, canvas, camera);

    // Hidden until the flow shows it.
    canvas.joystick->gameObject().SetActive(false);

    // Filled in once everything is built, so the caller never sees a half-connected scene through
    // the record.
    build.canvas = canvas.object;
    build.camera = camera;
    build.resource = resource;
}

}  // namespace content
