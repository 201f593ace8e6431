#pragma once
// Measures the frame rate the device reaches and, once per period, picks the graphics profile for it:
// slow devices lose shadows or get shorter ones, fast ones keep them.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

class AdaptiveGraphics : public engine::Component {
public:
    class GraphicsProfile {
    public:
        GraphicsProfile(float maxTargetFramerate, bool shadowEnabled, float shadowDistance)
            : _maxTargetFramerate(maxTargetFramerate),
              _shadowEnabled(shadowEnabled),
              _shadowDistance(shadowDistance) {}
        // The highest average frame rate for which this profile is chosen.
        float MaxTargetFramerate() const { return _maxTargetFramerate; }
        bool ShadowEnabled() const { return _shadowEnabled; }
        float ShadowDistance() const { return _shadowDistance; }

    private:
        float _maxTargetFramerate;
        bool _shadowEnabled;
        float _shadowDistance;
    };

    void OnCreate() override;

    float measurePeriod = 1.f;  // seconds, greater than 0
    std::vector<GraphicsProfile> graphicsProfiles;
    float averageFramerate = 0.f;

private:
    engine::Routine FrameRateCounter();
    void ApplySuitableGraphicsProfile();
    void ApplyGraphicsProfile(const GraphicsProfile& gp);
};

}  // namespace game
