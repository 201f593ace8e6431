#pragma once
// The glow under a product block; follows it half the block's size below its centre.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace game {

class PositionConstraint;

class FinalProductAura : public engine::Component {
public:
    void Init(engine::Transform& finalProduct);

    void OnCreate() override;

    engine::Handle<PositionConstraint> constraint;
};

}  // namespace game
