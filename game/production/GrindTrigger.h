#pragma once
// Marks the shredder's grinding mouth in the station; the drop point holds it.
#include "engine/core/component.h"

namespace game {

class GrindTrigger : public engine::Component {};

}  // namespace game
