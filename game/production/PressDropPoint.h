#pragma once
// The spot the magnet must touch to unload. Armed while the crane is in the station's zone; one
// unloading per visit.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class BoxCollider;
}

namespace game {

class Shredder;
class GrindTrigger;
class PressCollector;
class MagnetTrigger;
class DropMarker;

class PressDropPoint : public engine::Component {
public:
    void EnableCollider(bool enable);

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Set by the station's builder.
    engine::Handle<Shredder> shredder;
    engine::Handle<engine::BoxCollider> _collider;
    engine::Handle<GrindTrigger> grindTrigger;
    engine::Handle<PressCollector> pressCollector;
    engine::Handle<MagnetTrigger> magnetTrigger;
    engine::Handle<DropMarker> dropMarker;  // told when a load drops in
};

}  // namespace game
