#pragma once
// The hand on the start panel that draws a figure-eight, showing the player how to drag.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"
#include "engine/ui/ui_rect.h"

namespace game {

class TutorialControl : public engine::Component {
public:
    void OnCreate() override;
    void OnFirstFrame() override;

    engine::Handle<engine::UIRect> point;
    float pointMoveDuration = 0.05f;
    std::vector<engine::Vec3> points;
    int pathId = 0;
    float scaleY = 1.f;
    float scale = 100.f;

private:
    void MoveNext();
};

}  // namespace game
