#pragma once
// Authored records of the presentation: the HUD's layout and colours, the indicators, the tutorial
// hand, the frame-rate readout, the graphics profiles, the camera's portrait fit and the sounds.
// Loaded and checked once at boot from presentation.json.
#include <array>
#include <string>
#include <vector>

#include "content/base/ui_layout.h"
#include "engine/core/color.h"
#include "engine/core/vector.h"
#include "engine/platform/audio.h"

namespace content {

struct ProgressBarLook {
    RectLayout box;  // at one point
    engine::Vec2 barSize{360.f, 30.f}, badgeSize{90.f, 56.f}, iconSize{56.f}, checkMarkSize{6.f, 44.f};
    float dayFont = 34.f, percentFont = 24.f, dayCaptionFont = 17.f;
    std::string dayCaption;
    engine::Color frame, fill, checkMark, badge, text;
};

struct DayStripLook {
    RectLayout box;  // at one point
    engine::Vec2 slotSize{60.f, 90.f}, markerSize{44.f}, iconSize{64.f};
    float spacing = 10.f, daysFont = 40.f;
    std::string daysCaption;
    engine::Color colorDefault, colorComplete, colorCurrent, highlight, tick, back, text;
};

struct NextDayLook {
    RectLayout box;     // at one point
    float press = 8.f;  // how far each edge of the button moves in while it is pressed
};

struct IndicatorLook {
    RectLayout box;  // at one point
    float lowY = 0.f, highY = 0.f;
    std::string fullCaption, overloadCaption;
};

struct TutorialLook {
    RectLayout box;  // at one point
    engine::Vec2 handSize{96.f};
    float scale = 150.f, scaleY = 1.f, pointMoveDuration = 0.04f;
    engine::Color hand, outline;
};

struct FpsLook {
    RectLayout box;  // at one point
    float font = 26.f;
    engine::Color color;
};

// The first run's hint strip on the gameplay panel, and its texts in the order of game::Hint.
inline constexpr std::array<const char*, 4> kHintNames = {"driveUnderJunk", "unloadAtShredder", "buyUpgrade",
                                                          "nextDay"};
struct HintLook {
    RectLayout box;  // at one point
    float font = 30.f;
    engine::Color back, text;
    std::array<std::string, kHintNames.size()> texts;
};

// The small pointer at the screen's edge towards the nearest liftable piece when none is in view.
struct EdgeMarkerLook {
    engine::Vec2 size{56.f};
    float margin = 40.f;       // canvas units between the screen's edge and the marker's centre
    float viewMargin = 0.04f;  // a piece this close to the edge (fraction of the screen) is not in view
    engine::Color color, outline;
};

struct GraphicsProfileData {
    float maxFramerate = 60.f;
    bool shadows = true;
    float shadowDistance = 60.f;
    float renderScale = 1.f;
};

// The game's sounds in the order of game::Sound.
inline constexpr std::array<const char*, 7> kSoundNames = {
    "counting", "piecePulled", "unload", "shredder", "coinLanded", "upgradeBought", "nextDay"};

struct SoundData {
    float volume = 0.3f;
    std::vector<engine::SynthVoice> voices;
};

struct PresentationData {
    float minHorizontalFieldOfView = 0.f;
    float measurePeriod = 1.f;
    int shadowMapSize = 2048;  // texels along a side of the shadow maps
    std::vector<GraphicsProfileData> graphicsProfiles;
    ProgressBarLook progressBar;
    DayStripLook dayStrip;
    NextDayLook nextDay;
    IndicatorLook indicator;
    TutorialLook tutorial;
    FpsLook fps;
    HintLook hints;
    EdgeMarkerLook edgeMarker;
    FpsLook contentError;  // the line a broken file shows while the content is watched
    std::array<SoundData, kSoundNames.size()> sounds;
};

// Reads presentation.json below `contentDir`. Throws ContentError.
PresentationData LoadPresentationData(const std::string& contentDir);

const PresentationData& Presentation();
void SetPresentation(PresentationData data);

}  // namespace content
