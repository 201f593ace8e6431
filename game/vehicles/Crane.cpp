/*
 * Gives access to the crane's parts and switches its engine: EngineStart notifies the load model
 * and then turns the magnet on, EngineStop does the reverse for both. The accessors are defined
 * here, where the part types are complete; the header only forward-declares them.
 */
#include "game/vehicles/Crane.h"

#include "engine/physics/collider.h"
#include "game/collection/CraneModel.h"
#include "game/collection/MagnetTrigger.h"
#include "game/input/InputHandler.h"
#include "game/vehicles/CraneController.h"

namespace game {

game::MagnetTrigger* Crane::MagnetTrigger() const {
    return magnetTrigger.Get();
}
game::CraneModel* Crane::CraneModel() const {
    return craneModel.Get();
}
game::CraneController* Crane::CraneController() const {
    return craneController.Get();
}
game::InputHandler* Crane::InputHandler() const {
    return inputHandler.Get();
}

void Crane::EngineStart() {
    if (craneModel) craneModel->OnEngineStart();
    if (magnetTrigger) magnetTrigger->MagnetOn();
}

void Crane::EngineStop() {
    if (craneModel) craneModel->OnEngineStop();
    if (magnetTrigger) magnetTrigger->MagnetOff();
}

}  // namespace game
