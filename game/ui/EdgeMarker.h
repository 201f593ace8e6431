#pragma once
// When no piece the crane could lift is in view, a small arrow rides the screen's edge towards the
// nearest one (from the crane), so the day's last pieces can be found.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"

namespace game {

class CollactableCube;
class Player;

class EdgeMarker : public engine::Component {
public:
    // The piece pointed at, or none while one is in view (or none is liftable).
    CollactableCube* Target() const;

    void OnFrame() override;

    // Set by the HUD's builder. `arrows` point round the circle, the first to the right, then
    // counter-clockwise in equal steps.
    engine::Handle<game::Player> player;
    engine::Handle<engine::Image> image;
    std::vector<engine::Sprite> arrows;
    float margin = 40.f;       // canvas units from the screen's edge to the arrow's centre
    float viewMargin = 0.04f;  // a piece this close to the edge (fraction of the screen) is not in view

private:
    void Hide();

    engine::Handle<CollactableCube> _target;
};

}  // namespace game
