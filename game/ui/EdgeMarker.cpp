/*
 * Once a frame, looks through the registered junk for pieces the current crane could still lift.
 * One such piece in view ends the search and hides the arrow; otherwise the nearest becomes the
 * target and the arrow is placed where the line from the screen's centre towards it meets an inset
 * border. The target handle and the image's enabled state are kept in step through Hide, which
 * clears both.
 */
#include "game/ui/EdgeMarker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/collection/CollactableCube.h"
#include "game/collection/CraneModel.h"
#include "game/collection/JunkSorter.h"
#include "game/vehicles/Crane.h"
#include "game/vehicles/CraneController.h"
#include "game/vehicles/Player.h"

namespace game {

namespace {
constexpr float kTwoPi = 6.2831853f;

// A piece weighing exactly the remaining room still counts. One already collected, or prepared to
// be, is left out.
bool Liftable(const CollactableCube& c, float room) {
    return c.gameObject().activeInHierarchy() && c.gameObject().layer() == CollactableCube::ActiveJunkLayer &&
           !c.Collected() && !c.PreperedToCollect() && c.GetItemWeight() <= room;
}
}  // namespace

CollactableCube* EdgeMarker::Target() const {
    return _target.Get();
}

void EdgeMarker::Hide() {
    _target.Reset();
    if (image && image->enabled()) image->SetEnabled(false);
}

void EdgeMarker::OnFrame() {
    engine::Camera* camera = engine::Camera::Main();
    Crane* crane = player ? player->currentCrane.Get() : nullptr;
    CraneModel* load = crane ? crane->CraneModel() : nullptr;
    CraneController* body = crane ? crane->CraneController() : nullptr;
    // With no camera, crane parts or image there is nothing to aim from or draw, so the old target
    // is dropped too.
    if (!camera || !load || !body || !image) return Hide();

    // What still fits beside the load and the pulls under way.
    float room = load->maxKgLimit - load->activatedItemWeight;
    engine::Vec3 from = body->transform().position();
    CollactableCube* nearest = nullptr;
    engine::Vec3 nearestView{0.f};
    float best = std::numeric_limits<float>::max();
    // With a margin of 0.04 a piece counts as in view from 0.04 to 0.96 on both axes.
    const float lo = viewMargin, hi = 1.f - viewMargin;
    for (const auto& handle : JunkSorter::Registered()) {
        CollactableCube* piece = handle.Get();
        if (!piece || !Liftable(*piece, room)) continue;
        engine::Vec3 at = piece->transform().position();
        engine::Vec3 v = camera->WorldToViewportPoint(at);
        // A single liftable piece in view is enough to hide the arrow, even when a nearer one lies
        // outside.
        if (v.z > 0.f && v.x >= lo && v.x <= hi && v.y >= lo && v.y <= hi) return Hide();
        engine::Vec3 d = at - from;
        // Height is ignored, and the squared distance is enough since it is only compared.
        float distance = d.x * d.x + d.z * d.z;
        if (distance < best) {
            best = distance;
            nearest = piece;
            nearestView = v;
        }
    }
    if (!nearest) return Hide();
    _target = nearest;

    // From the screen's centre towards the piece; one behind the camera projects mirrored.
    auto* rect = GetComponent<engine::UIRect>();
    auto* parent = rect && rect->transform().parent()
                       ? rect->transform().parent()->gameObject().GetComponent<engine::UIRect>()
                       : nullptr;
    if (!rect || !parent) return Hide();
    engine::Vec2 size{parent->width(), parent->height()};
    engine::Vec2 dir{nearestView.x - 0.5f, nearestView.y - 0.5f};
    if (nearestView.z < 0.f) dir = -dir;
    // Viewport fractions become canvas units here, so the direction keeps the right slope on a
    // screen that is not square.
    dir *= size;
    float length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    // A projection on the centre gives no direction; straight down is taken, which also keeps the
    // division below from dividing by zero.
    if (length < 1e-4f) dir = {0.f, -1.f}, length = 1.f;
    dir /= length;
    engine::Vec2 half = glm::max(size * 0.5f - engine::Vec2{margin}, engine::Vec2{0.f});
    // The nearer border wins. On a 1000 by 600 parent with margin 40, half is (460, 260); for dir
    // (0.6, 0.8) the limits are 766.7 and 325, so the arrow sits at (195, 260).
    float t =
        std::min(std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : std::numeric_limits<float>::max(),
                 std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : std::numeric_limits<float>::max());
    rect->SetAnchoredPosition(dir * t);
    if (!arrows.empty()) {
        float angle = std::atan2(dir.y, dir.x);
        int steps = int(arrows.size());
        int i = int(std::lround(angle / kTwoPi * float(steps)));
        // The angle runs from -pi to pi, so the step may be negative: with 8 arrows, straight down
        // gives -2, which wraps to index 6.
        image->SetSprite(arrows[size_t(((i % steps) + steps) % steps)]);
    }
    if (!image->enabled()) image->SetEnabled(true);
}

}  // namespace game
