#pragma once
// Runs the proving ground, where vehicles take control by themselves: the walking driver has the
// input and the camera from the start, late vehicles start when their time comes, and whenever the
// camera turns to another of the ground's drivers, the one before lets go of the input, so the
// ground is driven one vehicle at a time.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace game {

class HumanControl;
class InputControl;
class InputHandler;

class ProvingGround : public engine::Component {
public:
    struct Driver {
        engine::Handle<InputHandler> handler;
        engine::Handle<engine::Transform> body;  // what the camera follows while it drives
    };
    struct LateStart {
        engine::Handle<engine::Component> component;  // disabled until `after` seconds have passed
        float after = 0.f;
    };

    void OnFirstFrame() override;
    void OnFrame() override;

    engine::Handle<InputControl> input;
    engine::Handle<HumanControl> humanControl;
    std::vector<Driver> drivers;
    std::vector<LateStart> lateStarts;

private:
    void HandOverTo(const engine::Transform* body);

    engine::Handle<engine::Transform> _followed;
};

}  // namespace game
