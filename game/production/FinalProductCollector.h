#pragma once
// A volume at the end of the products' slide: every product that enters becomes a coin.
#include "engine/core/component.h"

namespace game {

class FinalProductCollector : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
