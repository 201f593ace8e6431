#pragma once
// Keeps its object in front of a camera, `depth` away, where a UI rectangle's centre shows on the
// screen, so that 3D things flying to it meet the label on every screen shape.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_rect.h"

namespace game {

class ScreenPointFollower : public engine::Component {
public:
    void OnFirstFrame() override { OnFrame(); }
    void OnFrame() override;

    engine::Handle<engine::Camera> camera;
    engine::Handle<engine::UIRect> label;
    float depth = 5.f;
};

}  // namespace game
