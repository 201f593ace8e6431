#include "game/ui/TutorialControl.h"

#include <cmath>

#include "engine/ui/ui_tweens.h"
#include "game/common/BindToOwner.h"

namespace game {

void TutorialControl::OnCreate() {
    // A lemniscate-like path: one turn in x, two in y. The angle is summed in single precision on
    // purpose: the last point lands just short of a full turn, so there are 73 of them.
    points.clear();
    for (float angle = 0.f; angle < 6.2831855f; angle += 0.08726647f)
        points.push_back({std::cos(angle) * scale, std::sin(2.f * angle) * scaleY * 0.5f * scale, 0.f});
}

void TutorialControl::OnFirstFrame() {
    MoveNext();
}

void TutorialControl::MoveNext() {
    if (!point || points.empty()) return;
    if (pathId < 0 || pathId >= int(points.size())) pathId = 0;
    engine::Vec3 from = points[size_t(pathId)];
    point->SetAnchoredPosition({from.x, from.y});
    pathId = (pathId + 1) % int(points.size());
    engine::Vec3 to = points[size_t(pathId)];
    engine::tween::AnchorMoveTo(*point, {to.x, to.y}, pointMoveDuration)
        .WithEase(engine::Ease::Linear)
        .OnDone(BindToOwner(this, &TutorialControl::MoveNext));
}

}  // namespace game
