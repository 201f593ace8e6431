#pragma once
// Destroys its own object when asked, for binding to an animation event or a control.
#include "engine/core/component.h"
#include "engine/core/world.h"

namespace game {

class Destroy : public engine::Component {
public:
    void DestroyThis() { engine::Destroy(&gameObject()); }
};

}  // namespace game
