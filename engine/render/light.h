#pragma once
// A directional light shining along its transform's +z, like the sun. The renderer uses the first
// enabled light; without one the scene has ambient light only.
#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {

class Light : public Component {
public:
    Color color = Color::White();
    float intensity = 1.f;
    bool castShadows = true;

    static Light* Main();
    Vec3 direction() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
