#include "content/flow/main_scene.h"

#include "content/base/looks.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/common/Resource.h"
#include "game/input/InputControl.h"
#include "game/input/Joystick.h"
#include "game/progression/Analytics.h"
#include "game/progression/GameManager.h"
#include "game/progression/LevelController.h"
#include "game/ui/DayCompletePanel.h"
#include "game/ui/GameOverPanel.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/KeyTap.h"
#include "game/ui/SceneLoadingPanel.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UpgradePanel.h"
#include "game/upgrades/UpgradeZone.h"
#include "game/vehicles/GameCamera.h"
#include "game/vehicles/Player.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

template <class Panel>
Panel* MakePanel(const std::string& name, GameObject* canvas, GameObject** out) {
    GameObject* obj = UIFill(name, canvas);
    auto* panel = obj->AddComponent<Panel>();
    panel->canvasGroup = obj->AddComponent<engine::CanvasGroup>();
    *out = obj;
    return panel;
}

GameObject* Shade(GameObject* panel, Color color) {
    GameObject* shade = UIFill("Shade", panel);
    AddImage(shade, color)->SetRaycastTarget(false);
    return shade;
}

// One burst of cubes, played by the camera when a day is complete.
engine::ParticleSystem* Confetti(engine::Transform* parent, const ConfettiLook& look) {
    GameObject* obj = engine::CreateObject("Confetti", parent);
    obj->transform().SetLocalPosition(look.position);
    obj->transform().SetLocalEulerAngles(look.rotation);
    auto* ps = obj->AddComponent<engine::ParticleSystem>();
    engine::ParticleSettings s;
    s.duration = look.duration;
    s.looping = false;
    s.playOnEnable = false;
    s.emissionRate = 0.f;
    s.bursts = {{0.f, look.count}};
    s.lifetime = {look.lifetime.x, look.lifetime.y};
    s.speed = {look.speed.x, look.speed.y};
    s.size = {look.size.x, look.size.y};
    s.colorA = look.colorA;
    s.colorB = look.colorB;
    s.gravity = look.gravity;
    s.drag = look.drag;
    s.spin = {look.spin.x, look.spin.y};
    s.coneAngle = look.coneAngle;
    s.particleShape = engine::ParticleShape::Cube;
    // Bright to the end: unlit, so the sun leaves no dark faces, and shrinking away instead of fading.
    s.fadeOut = false;
    s.endSizeFactor = 0.f;
    ps->settings = s;
    ps->material = engine::Material::Create(engine::Color::White(), nullptr, "Confetti");
    ps->material->SetLit(false);
    return ps;
}

}  // namespace

void BuildFlowMainScene(MainSceneBuild& build) {
    const FlowData& flow = Flow();
    const FlowTuning& t = flow.tuning;

    engine::RenderSettings& render = engine::RenderSettings::Current();
    render.fog = true;
    render.fogStart = t.fogStart;
    render.fogEnd = t.normalFogEnd;

    GameObject* sun = engine::CreateObject("Sun");
    sun->transform().SetEulerAngles(t.sunRotation);
    sun->AddComponent<engine::Light>();

    // Camera rig: the rig follows, the child camera holds the view offsets.
    GameObject* rig = engine::CreateObject("CameraRig");
    auto* gameCamera = rig->AddComponent<game::GameCamera>();
    GameObject* camObj = engine::CreateObject("Main Camera", &rig->transform());
    camObj->transform().SetLocalPosition(t.vehicle.position);
    camObj->transform().SetLocalEulerAngles(t.vehicle.rotation);
    auto* camera = camObj->AddComponent<engine::Camera>();
    camera->fieldOfView = t.fieldOfView;
    camera->farClip = t.farClip;
    gameCamera->_camera = camera;
    gameCamera->_vehicleOffsetPos = t.vehicle.position;
    gameCamera->_vehicleOffsetRot = t.vehicle.rotation;
    gameCamera->_humanOffsetPos = t.human.position;
    gameCamera->_humanOffsetRot = t.human.rotation;
    gameCamera->_dayCompleteOffsetPos = t.dayComplete.position;
    gameCamera->_dayCompleteOffsetRot = t.dayComplete.rotation;
    gameCamera->_borderOffsetPos = t.border.position;
    gameCamera->_borderOffsetRot = t.border.rotation;
    gameCamera->_normalFogEnd = t.normalFogEnd;
    gameCamera->_borderAnimFogEnd = t.borderAnimFogEnd;
    gameCamera->_conffetiParticle = Confetti(&camObj->transform(), t.confetti);

    // The canvas and its panels; later siblings draw on top.
    GameObject* canvasObj = engine::CreateObject("Canvas");
    auto* canvas = canvasObj->AddComponent<engine::Canvas>();
    if (t.fitReferenceResolution)
        canvas->SetFitResolution(t.referenceResolution);
    else
        canvas->SetReferenceResolution(t.referenceResolution, t.matchWidthOrHeight);
    canvasObj->AddComponent<engine::UIRect>();
    auto* ui = canvasObj->AddComponent<game::UIManager>();
    canvasObj->AddComponent<game::KeyTap>();

    const MainLayout& at = t.layout;
    GameObject* moneyObj = UIObject("Money", canvasObj, at.money);
    auto* moneyText = AddText(moneyObj, "0", t.moneySize, t.money, true, engine::TextAlign::MiddleRight);

    GameObject* obj = nullptr;
    // Start panel: the title slides in from the left, the hint from below.
    auto* start = MakePanel<game::StartPanel>("StartPanel", canvasObj, &obj);
    GameObject* title = UIObject("Title", obj, at.title);
    AddText(title, t.title, t.titleSize, t.titleColor, true);
    GameObject* tutor = UIObject("Tutor", obj, at.hint);
    AddImage(tutor, t.panelShade)->SetRaycastTarget(false);
    AddText(UIFill("Label", tutor), t.hint, t.hintSize, t.hintColor);
    start->title = title->GetComponent<engine::UIRect>();
    start->tutor = tutor->GetComponent<engine::UIRect>();

    // Gameplay panel: its HUD and next-day button come with the presentation part.
    auto* gameplay = MakePanel<game::GameplayPanel>("GameplayPanel", canvasObj, &obj);

    auto* upgrade = MakePanel<game::UpgradePanel>("UpgradePanel", canvasObj, &obj);

    auto* gameOver = MakePanel<game::GameOverPanel>("GameOverPanel", canvasObj, &obj);
    Shade(obj, t.panelShade);
    GameObject* fail = UIObject("Fail", obj, at.gameOver);
    gameOver->fail = AddImage(fail, t.indicator);
    AddText(UIFill("Label", fail), t.gameOverCaption, t.gameOverSize, t.caption, true);

    // Loading panel: the splash fills the screen, the bar and caption sit near the bottom.
    auto* loading = MakePanel<game::SceneLoadingPanel>("SceneLoadingPanel", canvasObj, &obj);
    loading->splashImage = AddImage(UIFill("Splash", obj), Color::White());
    loading->firstLoadSplash = GradientSprite(t.firstLoadSplash);
    loading->locationLoadSplash = GradientSprite(t.locationLoadSplash);
    for (auto& g : t.dayChangeSplashes) loading->dayChangeSplashes.push_back(GradientSprite(g));
    GameObject* caption = UIObject("Caption", obj, at.loadingCaption);
    loading->loadingText = AddText(caption, "Loading", t.captionSize, t.caption, true);
    GameObject* frame = UIObject("Bar", obj, at.loadingBar);
    loading->progressBar = AddImage(frame, t.barFrame);
    GameObject* fill = UIFill("Fill", frame);
    loading->barFill = AddImage(fill, t.barFill);

    auto* dayComplete = MakePanel<game::DayCompletePanel>("DayCompletePanel", canvasObj, &obj);
    Shade(obj, t.panelShade);
    GameObject* dayCaption = UIObject("Caption", obj, at.dayCompleteCaption);
    AddText(dayCaption, t.dayCompleteCaption, t.dayCompleteSize, t.caption, true);
    GameObject* dayNumber = UIObject("Day", obj, at.dayNumber);
    dayComplete->dayText = AddText(dayNumber, "1", t.daySize, t.dayText, true);

    // Joystick: hidden until a finger goes down.
    GameObject* joyObj = UIObject("Joystick", canvasObj, at.joystick);
    auto* joystick = joyObj->AddComponent<game::Joystick>();
    joystick->canvasGroup = joyObj->AddComponent<engine::CanvasGroup>();
    joystick->canvasGroup->SetAlpha(0.f);
    joystick->canvasGroup->SetBlocksPointer(false);
    AddImage(joyObj, t.joystickBase, DiscSprite());
    GameObject* knob = UIObject("Knob", joyObj, at.joystickKnob);
    AddImage(knob, t.joystickKnob, DiscSprite());
    joystick->mainCanvas = canvas;
    joystick->joystickRectTransform = joyObj->GetComponent<engine::UIRect>();
    joystick->pointRectTransform = knob->GetComponent<engine::UIRect>();

    // The fade covers everything, and never catches a touch.
    GameObject* fadeObj = UIFill("Fade", canvasObj);
    auto* fade = AddImage(fadeObj, t.fade.WithAlpha(0.f));
    fade->SetRaycastTarget(false);

    ui->startPanel = start;
    ui->gameplayPanel = gameplay;
    ui->upgradePanel = upgrade;
    ui->gameOverPanel = gameOver;
    ui->sceneLoadingPanel = loading;
    ui->dayCompletePanel = dayComplete;
    ui->joystick = joystick;
    ui->_fade = fade;

    // The game's singletons.
    GameObject* managerObj = engine::CreateObject("GameManager");
    auto* manager = managerObj->AddComponent<game::GameManager>();
    manager->moneyCountText = moneyText;
    managerObj->AddComponent<game::Analytics>();

    GameObject* levelObj = engine::CreateObject("LevelController");
    auto* level = levelObj->AddComponent<game::LevelController>();
    for (auto& loc : flow.locations) level->allLocations.emplace_back(loc.scene, GradientSprite(loc.icon));

    GameObject* inputObj = engine::CreateObject("InputControl");
    auto* input = inputObj->AddComponent<game::InputControl>();
    input->inputHandlers.emplace_back(joystick);

    GameObject* playerObj = engine::CreateObject("Player");
    auto* player = playerObj->AddComponent<game::Player>();
    GameObject* spawn = engine::CreateObject("SpawnPoint", &playerObj->transform());
    spawn->transform().SetPosition(t.spawnPoint);
    player->spawnPoint = &spawn->transform();

    GameObject* zoneObj = engine::CreateObject("UpgradeZone");
    auto* zone = zoneObj->AddComponent<game::UpgradeZone>();
    zone->player = player;

    GameObject* notCollected = engine::CreateObject("NotCollectedItems");

    GameObject* resourceObj = engine::CreateObject("Resource");
    auto* resource = resourceObj->AddComponent<game::Resource>();
    resource->upgradeZone = zone;
    resource->inputControl = input;
    resource->inputCamera = camera;
    resource->canvas = canvas;
    resource->player = player;
    resource->notCollectedItemsParent = &notCollected->transform();
    resource->coinUITransform = &moneyObj->transform();
    // The load bar's materials come with the production part.

    // Hidden until the flow shows them.
    joyObj->SetActive(false);

    build.canvas = canvasObj;
    build.camera = camera;
    build.resource = resourceObj;
}

}  // namespace content
