#pragma once
// Developer readout of the frame time and rate, smoothed over about ten frames.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace game {

class FPS : public engine::Component {
public:
    void OnFrame() override;

    engine::Handle<engine::Text> line;
    float deltaTime = 0.f;
};

}  // namespace game
