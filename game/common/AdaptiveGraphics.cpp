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
        frames += 1.f;
        co_await engine::NextFrame{};
    }
}

void AdaptiveGraphics::ApplySuitableGraphicsProfile() {
    for (const GraphicsProfile& gp : graphicsProfiles) {
        if (averageFramerate <= gp.MaxTargetFramerate()) {
            ApplyGraphicsProfile(gp);
            return;
        }
    }
    // Faster than every bound: the settings stay as they are.
}

void AdaptiveGraphics::ApplyGraphicsProfile(const GraphicsProfile& gp) {
    engine::RenderSettings& render = engine::RenderSettings::Current();
    render.shadows = gp.ShadowEnabled();
    render.shadowDistance = gp.ShadowDistance();
}

}  // namespace game
