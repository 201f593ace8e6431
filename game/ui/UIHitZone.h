#pragma once
// A touch area: a graphic that draws nothing, yet catches the pointer over its whole rectangle.
#include "engine/ui/graphic.h"

namespace game {

class UIHitZone : public engine::Graphic {
public:
    void AddQuads(const engine::GraphicDrawContext&, engine::OverlayBatch&) const override {}
};

}  // namespace game
