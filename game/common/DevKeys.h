#pragma once
// The developer keys (L next day, M money, S test piece, the arrows of the scrap palette and the
// helicopter's magnet): they act only when the run was started for developers. Otherwise they read
// as never pressed, and the arrows are the player's to drive with.
#include "engine/core/input.h"

namespace game::DevKeys {

void SetEnabled(bool on);
bool Enabled();
// engine::Input::GetKeyDown / GetKey, false unless the developer keys are on.
bool Down(engine::Key key);
bool Held(engine::Key key);

}  // namespace game::DevKeys
