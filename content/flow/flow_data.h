#pragma once
// Authored records of the game flow: the locations with their camera start points and environments, and the
// tuning of the camera and the panels. Loaded and checked once at boot.
#include <array>
#include <string>
#include <vector>

#include "content/base/gradient.h"
#include "content/base/ui_layout.h"
#include "engine/core/color.h"
#include "engine/core/vector.h"

namespace content {

struct EnvironmentData {
    engine::Color ground, groundUnderConstruction, groundEnvironment;
    engine::Color fogColor, sky;
    std::string weather = "none";  // "none" or "snow"
};

struct LocationData {
    std::string key;    // names the location's file
    std::string scene;  // scene name, unique
    Gradient icon;
    engine::Vec3 cameraStartPosition{0.f};
    engine::Vec3 cameraStartRotation{0.f};
    EnvironmentData environment;
    std::string file;
};

// The rectangles of the main scene's UI.
struct MainLayout {
    RectLayout money, title, hint, gameOver, loadingCaption, loadingBar, dayCompleteCaption, dayNumber,
        joystick, joystickKnob;
};

struct CameraOffset {
    engine::Vec3 position{0.f};
    engine::Vec3 rotation{0.f};
};

// The burst of confetti in front of the camera when a day is complete.
struct ConfettiLook {
    engine::Vec3 position{0.f}, rotation{0.f};  // in the camera's space
    float duration = 1.5f;
    int count = 120;
    engine::Vec2 lifetime{1.f}, speed{1.f}, size{0.2f}, spin{0.f};  // [low, high]
    engine::Color colorA, colorB;
    float gravity = 0.f, drag = 0.f, coneAngle = 25.f;
};

struct FlowTuning {
    engine::Vec3 sunRotation{0.f};
    float fieldOfView = 50.f, farClip = 400.f;
    CameraOffset vehicle, human, dayComplete, border;
    float normalFogEnd = 90.f, borderAnimFogEnd = 160.f, fogStart = 30.f;
    ConfettiLook confetti;
    engine::Vec3 spawnPoint{0.f};

    engine::Vec2 referenceResolution{1280.f, 720.f};
    float matchWidthOrHeight = 0.5f;  // 0 scales the canvas with the screen's width, 1 with its height
    // The canvas keeps the whole reference resolution (turned upright on an upright screen) on every
    // screen instead of blending by matchWidthOrHeight.
    bool fitReferenceResolution = false;
    // No label on the canvas is drawn smaller than this, however small the window (see Canvas).
    float minTextPixels = 0.f;
    float titleSize = 96.f, hintSize = 34.f, captionSize = 40.f, daySize = 120.f, moneySize = 40.f,
          gameOverSize = 64.f, dayCompleteSize = 56.f;
    MainLayout layout;
    std::string title, hint, dayCompleteCaption, gameOverCaption, nextDayCaption;
    engine::Color titleColor, hintColor, panelShade, fade, barFrame, barFill, caption, dayText, button,
        joystickBase, joystickKnob, indicator, money;
    Gradient firstLoadSplash, locationLoadSplash;
    std::vector<Gradient> dayChangeSplashes;
};

struct FlowData {
    FlowTuning tuning;
    std::vector<LocationData> locations;
};

// Reads locations.json, locations/<key>.json and flow.json below `contentDir`. Throws ContentError.
FlowData LoadFlowData(const std::string& contentDir);
LocationData LoadLocation(const std::string& contentDir, const std::string& key);

// The data loaded at boot.
const FlowData& Flow();
void SetFlow(FlowData data);

}  // namespace content
