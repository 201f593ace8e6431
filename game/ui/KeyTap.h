#pragma once
// Enter, Space or a controller's lower face button tap the HUD button on offer (the next day, an
// upgrade), as a finger on it would: a button is on offer while it is shown on the screen and is the
// topmost target at its centre.
#include "engine/core/component.h"
#include "engine/core/vector.h"

namespace engine {
class GameObject;
}

namespace game {

class KeyTap : public engine::Component {
public:
    void OnFrame() override;

    // The first button on offer now, or null; `centre` gets its centre in screen pixels.
    static engine::GameObject* Offered(engine::Vec2* centre);
    // True in the frame one of the tap keys went down.
    static bool Pressed();
};

}  // namespace game
