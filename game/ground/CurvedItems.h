#pragma once
// A row of copies of one item laid out along a curve, evenly by length, first to last.
#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class CurvedItems : public engine::Component {
public:
    void OnFirstFrame() override;

    // Set by the scene builder. The template is a live object of the scene, hidden once copied.
    engine::Handle<engine::GameObject> itemTemplate;
    int itemCount = 0;
    engine::Handle<engine::Curve> path;  // the curve on this object when not set
};

}  // namespace game
