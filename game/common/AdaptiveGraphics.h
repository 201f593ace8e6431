#pragma once
// Measures the frame rate the device reaches and, once per period, picks the graphics profile for it:
// slow devices draw the view at a lower resolution, then lose shadows or get shorter ones, fast ones
// keep everything. A profile is left only after two periods in a row beyond its bounds, so a device
// on a bound does not flip between two profiles every period. A settings panel can pin a profile.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

class AdaptiveGraphics : public engine::Component {
public:
    class GraphicsProfile {
    public:
        GraphicsProfile(float maxTargetFramerate, bool shadowEnabled, float shadowDistance,
                        float renderScale = 1.f)
            : _maxTargetFramerate(maxTargetFramerate),
              _shadowEnabled(shadowEnabled),
              _shadowDistance(shadowDistance),
              _renderScale(renderScale) {}
        // The highest average frame rate for which this profile is chosen.
        float MaxTargetFramerate() const { return _maxTargetFramerate; }
        bool ShadowEnabled() const { return _shadowEnabled; }
        float ShadowDistance() const { return _shadowDistance; }
        // The 3D view's resolution as a fraction of the screen's (the HUD stays sharp).
        float RenderScale() const { return _renderScale; }

    private:
        float _maxTargetFramerate;
        bool _shadowEnabled;
        float _shadowDistance;
        float _renderScale;
    };

    // Periods in a row the measured rate must lie beyond the current profile's bounds to leave it.
    static constexpr int kPeriodsToLeave = 2;

    void OnCreate() override;

    // Applies profile `index` of graphicsProfiles (sorted by bound, ascending) at once and keeps it,
    // whatever the frame rate, until Unpin. An index outside the list is ignored.
    void PinProfile(int index);
    // Back to choosing by frame rate; the next measurement picks afresh.
    void Unpin();
    // The pinned profile's index, or -1 while chosen automatically.
    int PinnedProfile() const { return _pinned; }
    // The index of the profile in force, or -1 before the first one applied.
    int CurrentProfile() const { return _current; }

    float measurePeriod = 1.f;  // seconds, greater than 0
    std::vector<GraphicsProfile> graphicsProfiles;
    float averageFramerate = 0.f;

private:
    engine::Routine FrameRateCounter();
    void ApplySuitableGraphicsProfile();
    void ApplyGraphicsProfile(const GraphicsProfile& gp);

    int _current = -1;
    int _pinned = -1;
    int _periodsBeyond = 0;
};

}  // namespace game
