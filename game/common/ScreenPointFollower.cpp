/*
 * Projects the label's screen centre back into the world on each frame, so camera and layout
 * changes are both followed.
 */
#include "game/common/ScreenPointFollower.h"

#include "engine/core/transform.h"

namespace game {

void ScreenPointFollower::OnFrame() {
    if (!camera || !label) return;
    engine::Vec2 centre = label->screenRect().center();
    transform().SetPosition(camera->ScreenToWorldPoint({centre.x, centre.y, depth}));
}

}  // namespace game
