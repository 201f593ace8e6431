#pragma once
// The game's multicast callbacks are the engine's event lists.
#include "engine/core/event.h"

namespace game {

using engine::Event;

}  // namespace game
