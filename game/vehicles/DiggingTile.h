#pragma once
// A diggable piece of ground: each cut sinks it, and one that has sunk a whole unit is gone.
#include "engine/core/component.h"

namespace game {

class DiggingTile : public engine::Component {
public:
    void Cut(float amount);

    // Tells the group above it, which must know even if it goes in the same frame.
    void OnDisable() override;
};

}  // namespace game
