#pragma once
// The main scene's canvas: the money counter, the flow's panels (start, gameplay, upgrade, game over,
// loading, day complete), the joystick and the fade, handed to the UI manager. Later siblings draw
// on top.
#include "content/flow/flow_data.h"

namespace engine {
class Canvas;
class GameObject;
class Text;
}  // namespace engine

namespace game {
class Joystick;
}

namespace content {

struct MainCanvas {
    engine::GameObject* object = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::GameObject* money = nullptr;  // where collected coins fly to
    engine::Text* moneyText = nullptr;
    game::Joystick* joystick = nullptr;
};

MainCanvas BuildMainCanvas(const FlowTuning& t);

}  // namespace content
