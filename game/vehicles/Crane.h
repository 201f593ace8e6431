#pragma once
// The root of every crane: reaches its magnet, load model, driving and input handler, and starts and
// stops its engine.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class MagnetTrigger;
class CraneModel;
class CraneController;
class InputHandler;

class Crane : public engine::Component {
public:
    game::MagnetTrigger* MagnetTrigger() const;
    game::CraneModel* CraneModel() const;
    game::CraneController* CraneController() const;
    game::InputHandler* InputHandler() const;

    void EngineStart();

    // Set by the crane template.
    engine::Handle<game::MagnetTrigger> magnetTrigger;
    engine::Handle<game::CraneModel> craneModel;
    engine::Handle<game::CraneController> craneController;
    engine::Handle<game::InputHandler> inputHandler;

private:
    void EngineStop();
};

}  // namespace game
