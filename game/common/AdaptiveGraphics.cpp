#include "game/common/AdaptiveGraphics.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/render/render_settings.h"

namespace game {

void AdaptiveGraphics::OnCreate() {
    std::stable_sort(graphicsProfiles.begin(), graphicsProfiles.end(),
                     [](const GraphicsProfile& a, const GraphicsProfile& b) {
                         return a.MaxTargetFramerate() < b.MaxTargetFramerate();
                     });
    StartRoutine(FrameRateCounter());
}

void AdaptiveGraphics::PinProfile(int index) {
    if (index < 0 || index >= int(graphicsProfiles.size())) return;
    _pinned = index;
    _current = index;
    _periodsBeyond = 0;
    ApplyGraphicsProfile(graphicsProfiles[size_t(index)]);
}

void AdaptiveGraphics::Unpin() {
    _pinned = -1;
    _current = -1;
    _periodsBeyond = 0;
}

engine::Routine AdaptiveGraphics::FrameRateCounter() {
    float t = 0.f;
    float frames = 0.f;
    for (;;) {
        // Once per period; an `if`, so that a period of zero cannot hold the frame forever.
        if (measurePeriod > 0.f && t >= measurePeriod) {
            // Divided by the nominal period, not the time that passed.
            averageFramerate = frames / measurePeriod;
            ApplySuitableGraphicsProfile();
            t = 0.f;
            frames = 0.f;
        }
        t += engine::Time::DeltaTime();
        // Drawn frames, not game frames: the game always steps at 60 a second.
        if (float shown = engine::Time::DisplayDeltaTime(); shown > 0.f)
            frames += engine::Time::UnscaledDeltaTime() / shown;
        co_await engine::NextFrame{};
    }
}

void AdaptiveGraphics::ApplySuitableGraphicsProfile() {
    if (_pinned >= 0) {
        ApplyGraphicsProfile(graphicsProfiles[size_t(_pinned)]);
        return;
    }
    int suitable = -1;
    for (size_t i = 0; i < graphicsProfiles.size(); ++i) {
        if (averageFramerate <= graphicsProfiles[i].MaxTargetFramerate()) {
            suitable = int(i);
            break;
        }
    }
    // Faster than every bound: the settings stay as they are.
    if (suitable < 0) {
        _periodsBeyond = 0;
        return;
    }
    // The first choice is made at once; later ones wait for a second period that agrees.
    if (_current >= 0 && suitable != _current && ++_periodsBeyond < kPeriodsToLeave) {
        ApplyGraphicsProfile(graphicsProfiles[size_t(_current)]);
        return;
    }
    _current = suitable;
    _periodsBeyond = 0;
    ApplyGraphicsProfile(graphicsProfiles[size_t(_current)]);
}

void AdaptiveGraphics::ApplyGraphicsProfile(const GraphicsProfile& gp) {
    engine::RenderSettings& render = engine::RenderSettings::Current();
    render.shadows = gp.ShadowEnabled();
    render.shadowDistance = gp.ShadowDistance();
    render.renderScale = gp.RenderScale();
}

}  // namespace game
