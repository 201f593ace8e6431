#pragma once
// An authoring aid: each edit of the object gives it a new random yaw, so repeated props do not
// all face the same way.
#include "engine/core/component.h"

namespace game {

class RandomRot : public engine::Component {
public:
    // What the authoring tools call after the component's values change.
    void OnValidate();
};

}  // namespace game
