/*
 * Takes the tiles' edge pieces through each change of day. InitDay empties the queue and starts
 * the tiles, which refill it through AddToBorderQueue; Sort then splits it into the default tiles'
 * pieces and those that wait for the camera. FirstLoad creates the whole queue without animation,
 * while OnBorderCreateScenario shrinks the old pieces away, creates the defaults and leaves the
 * others to OnCameraLook. Created pieces are recorded in _createdBorderItems, from which the next
 * change removes them. Init must run first, as it collects the tiles.
 */
#include "game/ground/GroundController.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/tween/transform_tweens.h"
#include "game/common/GameCamera.h"

namespace game {

using engine::Vec3;

namespace {
// Tiles enqueue one frame after InitDay, so the queue is complete two frames in; pieces are made
// on the third.
constexpr int kSortFrames = 2;
// Must stay above kSortFrames, or CreateDefaults would walk a list that Sort has not filled yet.
constexpr int kCreateFrames = 3;
constexpr float kViewHalfWidth = 10.f;
constexpr float kGrowTime = 0.5f;
constexpr float kShrinkStepTime = 0.15f;

// A piece blocks the crane only while it stands, not while it grows in or shrinks away.
void SetSolid(engine::GameObject* piece, bool solid) {
    // Trigger colliders keep their state, so only the physical obstacle is switched.
    if (!piece) return;
    for (engine::Collider* c : piece->GetComponentsInChildren<engine::Collider>(true))
        if (!c->isTrigger()) c->SetEnabled(solid);
}
}  // namespace

void GroundController::Init(const LocationEnvironmentData& locationEnvironmentData) {
    // One copy is made here and shared read-only by all tiles, so the caller's data need not
    // outlive the call.
    _environment = std::make_shared<const LocationEnvironmentData>(locationEnvironmentData);
    _allTiles.clear();
    for (GroundTile* tile : gameObject().GetComponentsInChildren<GroundTile>()) {
        _allTiles.emplace_back(tile);
        tile->SetEnvironmentData(_environment);
    }
}

const std::vector<BorderItemPtr>& GroundController::createdItems() const {
    // Lets the method return a reference even before the first list exists.
    static const std::vector<BorderItemPtr> kNone;
    return _createdBorderItems ? *_createdBorderItems : kNone;
}

void GroundController::FirstLoad(int day) {
    ForceDestroyPreviousItems();
    InitDay(day);
    BorderItemsForceCreate();
}

void GroundController::OnBorderCreateScenario(int nextDay) {
    DestroyPreviousItems();
    InitDay(nextDay);
    CreateDefaults();
}

void GroundController::OnCameraLook() {
    GameCamera* camera = GameCamera::Instance.Get();
    if (!camera) return;
    const engine::Transform& rig = camera->transform();
    Vec3 p = rig.position();
    for (size_t i = 0; i < _generatable.size();) {
        // The rig-local point is compared with the rig's world position, not with the rig's origin.
        Vec3 v = rig.InverseTransformPoint(_generatable[i]->TilePosition());
        // With p at x 4, z 2 and v at x -5, z 3, the tests give -1 < 0 and 9 < 10, so the piece is
        // made. At x -6 the distance is exactly 10 and it waits.
        if (p.z - v.z < 0.f && std::fabs(p.x - v.x) < kViewHalfWidth) {
            BorderItemPtr item = _generatable[i];
            Create(item);
            if (engine::Transform* child = item->ItemChildTransform()) {
                SetSolid(item->Item(), false);
                // Growing takes 0.75 s in all, and the piece may be destroyed meanwhile; the
                // handle then yields null, which SetSolid ignores.
                engine::Handle<engine::GameObject> piece(item->Item());
                CreateAnim(*child, [piece] { SetSolid(piece.Get(), true); });
            }
            // Erasing moves the next item into this index, so i advances only in the other branch.
            _generatable.erase(_generatable.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
}

void GroundController::HideIndicators() {
    for (auto& tile : _allTiles)
        if (tile) tile->Indicator(false);
    for (auto& indicator : _unlockedIndicators)
        if (indicator) indicator->Hide();
}

void GroundController::AddToBorderQueue(BorderItemPtr item) {
    _borderParameters.push_back(std::move(item));
}

void GroundController::InitDay(int day) {
    _day = day;
    // Has to be emptied before the tiles start, since they append to it and nothing else removes
    // the previous day's entries.
    _borderParameters.clear();
    // Yesterday's sorted lists must not reach the camera before today's are sorted.
    _generatable.clear();
    _defaults.clear();
    for (auto& tile : _allTiles)
        if (tile) tile->Init(this, day);
    StartRoutine(Wait(kSortFrames, [this] { Sort(); }));
    for (auto& indicator : _unlockedIndicators)
        if (indicator) indicator->Show(day);
}

// An item whose tile is gone counts as not default and lands in _generatable. The items are shared
// pointers, so both lists refer to the same objects as the queue.
void GroundController::Sort() {
    _defaults.clear();
    _generatable.clear();
    for (auto& item : _borderParameters) {
        GroundTile* tile = item->Tile();
        (tile && tile->DefaultTile() ? _defaults : _generatable).push_back(item);
    }
}

void GroundController::BorderItemsForceCreate() {
    StartRoutine(Wait(kCreateFrames, [this] {
        // Walks the full queue rather than the sorted lists, so pieces of default and other tiles
        // alike are made.
        for (auto& item : _borderParameters) Create(item);
    }));
}

void GroundController::CreateDefaults() {
    StartRoutine(Wait(kCreateFrames, [this] {
        for (auto& item : _defaults) Create(item);
    }));
}

void GroundController::Create(const BorderItemPtr& item) {
    if (!_createdBorderItems) _createdBorderItems.emplace();
    // Recorded even if Create makes nothing because the tile is gone; both destroy methods
    // therefore check for a missing piece.
    _createdBorderItems->push_back(item);
    item->Create();
}

void GroundController::DestroyPreviousItems() {
    if (!_createdBorderItems) {
        _createdBorderItems.emplace();
        return;
    }
    for (auto& item : *_createdBorderItems) {
        engine::Transform* child = item->ItemChildTransform();
        if (!child) continue;
        SetSolid(item->Item(), false);
        // The list is cleared below while the animation still runs, so the callback holds its own
        // handle to the piece instead of relying on the item.
        engine::Handle<engine::GameObject> piece(item->Item());
        DestroyAnim(*child, [piece] {
            if (auto* obj = piece.Get()) engine::Destroy(obj);
        });
    }
    _createdBorderItems->clear();
}

// Removes the pieces without the shrink animation, so that a fresh load does not show old ones
// fading out.
void GroundController::ForceDestroyPreviousItems() {
    if (!_createdBorderItems) {
        _createdBorderItems.emplace();
        return;
    }
    for (auto& item : *_createdBorderItems)
        if (auto* obj = item->Item()) engine::Destroy(obj);
    _createdBorderItems->clear();
}

engine::Routine GroundController::Wait(int frameCount, std::function<void()> callback) {
    // A count of zero skips the wait and runs the callback straight away.
    if (frameCount > 0) co_await engine::WaitFrames{frameCount};
    callback();
}

void GroundController::CreateAnim(engine::Transform& obj, std::function<void()> done) {
    using namespace engine::tween;
    obj.SetLocalScale(Vec3{0.5f});
    ScaleXTo(obj, 1.f, kGrowTime);
    ScaleZTo(obj, 1.f, kGrowTime);
    engine::Transform* t = &obj;
    // Height overshoots to 1.2 over 0.5 s and then settles to 1 in another 0.25 s. The completion
    // hangs on the settling tween, so a piece turns solid only at its final size.
    ScaleYTo(obj, 1.2f, kGrowTime).OnDone([t, done = std::move(done)] {
        auto settle = ScaleYTo(*t, 1.f, kGrowTime * 0.5f);
        if (done) settle.OnDone(done);
    });
}

// Stretches for 0.15 s, then shrinks on all axes together for 0.15 s. The callback belongs to the
// whole sequence, so the piece is destroyed only after the shrink.
void GroundController::DestroyAnim(engine::Transform& obj, std::function<void()> callback) {
    using namespace engine::tween;
    NewSequence()
        .Then(ScaleYTo(obj, 1.2f, kShrinkStepTime))
        .Then(ScaleYTo(obj, 0.1f, kShrinkStepTime))
        .With(ScaleXTo(obj, 0.1f, kShrinkStepTime))
        .With(ScaleZTo(obj, 0.1f, kShrinkStepTime))
        .BindTo(&obj)
        .OnDone(std::move(callback));
}

}  // namespace game
