#pragma once
// The game's UI tests build the piece under test on a fresh canvas.
#include "engine/core/core.h"
#include "engine/ui/canvas.h"
#include "game/game_fixture.h"

namespace gametest {

// A canvas filling the screen; call it inside the build scope that builds on it.
inline engine::GameObject* CreateCanvas() {
    engine::GameObject* canvas = engine::CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::UIRect>();
    return canvas;
}

}  // namespace gametest
