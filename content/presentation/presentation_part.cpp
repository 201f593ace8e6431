/*
 * Turns the loaded presentation data into live objects when the main scene is built. The part's
 * load step stores the data and the boot flags; the build step then reads them back to make the
 * sound clips, HUD, hint strip, edge marker, indicators, tutorial hand and frame-rate watch, and
 * last sets the canvas scale and the camera. The frame-rate step stands apart so that another
 * scene can run it with its own canvas.
 */
#include "content/presentation/presentation_part.h"

#include "content/flow/flow_data.h"
#include "content/presentation/hud_scene.h"
#include "content/presentation/presentation_data.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/common/AdaptiveGraphics.h"
#include "game/common/GameCamera.h"
#include "game/common/Resource.h"
#include "game/common/Sounds.h"
#include "game/progression/FirstRunHints.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/HintUI.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UIManager.h"

namespace content {

namespace {

// Copied from the boot settings by the part's load step, so a scene built before that step gets no
// readout.
bool g_showFps = false;

// The canvas stops shrinking where its smallest label would drop below the legible size. Run once
// every part has put its labels on the canvas.
void KeepTextLegible(engine::GameObject& canvasObj) {
    auto* canvas = canvasObj.GetComponent<engine::Canvas>();
    const float pixels = Flow().tuning.minTextPixels;
    if (!canvas || pixels <= 0.f) return;
    float smallest = 0.f;
    for (const engine::Text* text : canvasObj.GetComponentsInChildren<engine::Text>(true))
        if (smallest <= 0.f || text->fontSize() < smallest) smallest = text->fontSize();
    // With minTextPixels at 9 and a smallest font of 18, the scale stops at 9 / 18 = 0.5. When the
    // canvas holds no text, smallest stays 0 and the scale is left alone.
    if (smallest > 0.f) canvas->SetMinScale(pixels / smallest);
}

void BuildPresentationMain(MainSceneBuild& build) {
    const PresentationData& data = Presentation();

    // Sounds are made once, here, from their recipes; nothing is read from disk.
    auto* sounds = build.resource->AddComponent<game::Sounds>();
    std::array<std::shared_ptr<engine::AudioClip>, kSoundNames.size()> clips;
    for (size_t i = 0; i < kSoundNames.size(); ++i) {
        clips[i] = engine::AudioClip::Synth(data.sounds[i].voices);
        sounds->SetClip(game::Sound(i), clips[i], data.sounds[i].volume);
    }

    auto* ui = build.canvas->GetComponent<game::UIManager>();
    auto* resource = build.resource->GetComponent<game::Resource>();
    // Made even when there is no gameplay panel; its strip is then left unassigned.
    auto* hints = engine::CreateObject("FirstRunHints")->AddComponent<game::FirstRunHints>();
    if (ui && ui->gameplayPanel) {
        BuildGameplayHud(*ui->gameplayPanel, data, clips[size_t(game::Sound::Counting)],
                         data.sounds[size_t(game::Sound::Counting)].volume);
        BuildEdgeMarker(*ui->gameplayPanel, data.edgeMarker, resource ? resource->Player() : nullptr);
        hints->strip = BuildHints(*ui->gameplayPanel, data.hints);
    }
    if (ui) BuildIndicators(*ui, data);
    if (ui && ui->startPanel) BuildTutorialHand(*ui->startPanel, data.tutorial);
    BuildFrameRateWatch(build.canvas);

    if (build.canvas) KeepTextLegible(*build.canvas);

    if (auto* camera = engine::World::Current().FindObjectOfType<game::GameCamera>(true)) {
        // The field of view the scene's camera already has is kept as the base value; the data
        // supplies just the horizontal minimum.
        if (camera->_camera) camera->_fieldOfView = camera->_camera->fieldOfView;
        camera->_minHorizontalFieldOfView = data.minHorizontalFieldOfView;
    }
}

}  // namespace

void BuildFrameRateWatch(engine::GameObject* canvas) {
    const PresentationData& data = Presentation();
    // A null canvas skips just the readout; the shadow map size and the graphics profiles are
    // still applied.
    if (g_showFps && canvas) BuildFpsReadout(canvas, data.fps);

    engine::RenderSettings::Current().shadowMapSize = data.shadowMapSize;
    engine::GameObject* graphicsObj = engine::CreateObject("AdaptiveGraphics");
    auto* graphics = graphicsObj->AddComponent<game::AdaptiveGraphics>();
    graphics->measurePeriod = data.measurePeriod;
    for (const GraphicsProfileData& p : data.graphicsProfiles)
        graphics->graphicsProfiles.emplace_back(p.maxFramerate, p.shadows, p.shadowDistance, p.renderScale);
}

ContentPart PresentationPart() {
    ContentPart part;
    part.name = "presentation";
    part.load = [](const BootSettings& settings) {
        // The file is read before the stored data changes, so a ContentError leaves the earlier
        // data and flags as they were.
        SetPresentation(LoadPresentationData(settings.contentDir));
        g_showFps = settings.showFps;
        game::Sounds::SetMuted(settings.mute);
    };
    part.buildMain = BuildPresentationMain;
    return part;
}

}  // namespace content
