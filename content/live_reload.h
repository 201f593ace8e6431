#pragma once
// What a designer's live reload asks of the content layer once content::Load has read the changed
// files: the current location built again from them, and a broken file's line shown over the game
// until it is mended.
#include <string>

namespace content {

// False while a day or location change runs, or before a location is there: ask again later.
bool ReloadCurrentLocation();
// Shows `line` over the HUD; an empty line hides it.
void ShowContentError(const std::string& line);

}  // namespace content
