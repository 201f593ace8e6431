#pragma once
// The unloading place around the press: the crane driving in arms the drop point, leaving disarms it
// and turns the station's walls off.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class Shredder;
class PressDropPoint;

class ShredderZone : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerLeave(engine::Collider& other) override;

    // Set by the station's builder.
    engine::Handle<Shredder> shredder;
    engine::Handle<PressDropPoint> pressDropPoint;
    // The crane inside the zone: the object of its "Player" collider, which carries its driving.
    engine::Handle<engine::GameObject> craneController;
};

}  // namespace game
