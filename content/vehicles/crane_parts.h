#pragma once
// The load-carrying parts of a crane model: the load bar on its back, the two arm segments with the
// electromagnet at the end, and the load model that drives them. Crane templates call this on the
// model they build; the driving parts are theirs.
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/vector.h"
#include "engine/render/material.h"

namespace game {
class CraneModel;
class MagnetTrigger;
}  // namespace game

namespace content {

struct CraneLoadParts {
    game::CraneModel* model = nullptr;
    game::MagnetTrigger* magnet = nullptr;
    engine::Transform* magnetPivot = nullptr;   // swings fore and aft at the arm's end
    engine::Transform* magnetSwing = nullptr;   // leans sideways; carries the cable and the magnet
    engine::GameObject* magnetTouch = nullptr;  // the "Magnet" collider that arms the press
};

struct CraneLoadLayout {
    engine::Vec3 armBase{0.f, 1.6f, 0.4f};   // hinge of the lower arm, crane space
    engine::Vec3 barBase{0.f, 1.5f, -1.1f};  // centre of the load bar, crane space
    engine::Vec3 barEuler{0.f, 90.f, 0.f};   // the bar fills along its local x
    float mainArmLength = 2.4f;
    float headArmLength = 1.8f;
    float cableLength = 1.4f;
    float barLength = 1.4f;
    // Arm paint and dark parts; the station's colours when unset.
    std::shared_ptr<engine::Material> paint, dark;
};

// Adds the parts under `crane`; `body` is the node that bobs while the engine runs (may be null).
CraneLoadParts BuildCraneLoadParts(engine::GameObject* crane, engine::Transform* body,
                                   const CraneLoadLayout& layout = {});

}  // namespace content
