#pragma once
// The trigger beside a parked crane: the walking driver stepping into it gets into that crane.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class Crane;

class VehicleSelecter : public engine::Component {
public:
    void OnFirstFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;

    engine::Handle<Crane> vehicle;
};

}  // namespace game
