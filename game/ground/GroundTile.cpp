/*
 * Gives a tile its look for the day and, if it is open, queues the pieces along its edges. Init
 * stores the day and starts two separate delayed jobs, one for the look and one for the edges;
 * both read the stored day when they run. The edge job sorts the overlapping tiles into occupied
 * and empty directions first, because borders, columns and fences are all chosen from those two
 * maps. Pieces are only described to the controller's queue, not created here. The look job swaps
 * materials at once, but new decoration waits until the old one has shrunk away.
 */
#include "game/ground/GroundTile.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "game/common/BindToOwner.h"
#include "game/common/PhysicsLayers.h"
#include "game/ground/BorderItem.h"
#include "game/ground/GroundController.h"

namespace game {

using engine::Vec3;
using P = NeighborPosition;

namespace {
// Two tiles whose x (or z) differ by no more than this count as being in the same column (or row).
constexpr float kNeighborThreshold = 1.f;
constexpr int kLookSpreadFrames = 30;
// Length of one tween step; growing and shrinking take two steps each, 0.6 in total.
constexpr float kPopTime = 0.3f;
}  // namespace

Vec3 GroundTile::Direction(NeighborPosition position) {
    switch (position) {
        case P::back:
            return {0.f, 0.f, -1.f};
        case P::forward:
            return {0.f, 0.f, 1.f};
        case P::left:
            return {-1.f, 0.f, 0.f};
        case P::right:
            return {1.f, 0.f, 0.f};
        case P::leftBack:
            return {-1.f, 0.f, -1.f};
        case P::leftForward:
            return {-1.f, 0.f, 1.f};
        case P::rightBack:
            return {1.f, 0.f, -1.f};
        case P::rightForward:
            return {1.f, 0.f, 1.f};
        case P::none:
            break;
    }
    return Vec3{0.f};
}

// Environment data has to be set beforehand: the look job may draw a wait of 0 frames, and without
// data it gives up until the next Init.
void GroundTile::Init(GroundController* groundController, int levelDay) {
    _groundController = groundController;
    _levelDay = levelDay;
    // Spread the yard's change of look over many frames.
    int frames = engine::Random::Range(0, kLookSpreadFrames);
    StartRoutine(Wait(frames, [this] { UpdateEnvironment(); }));
    // Next frame, when every tile of the yard knows the new day.
    if (_day <= levelDay) StartRoutine(Wait(1, [this] { UpdateBorders(); }));
    // The marker is lit only on the day the tile opens; tiles with a day below 1 keep whatever
    // state their marker has.
    if (_day >= 1) Indicator(_day == levelDay);
}

void GroundTile::SetEnvironmentData(std::shared_ptr<const LocationEnvironmentData> locationEnvironmentData) {
    _locationEnvironmentData = std::move(locationEnvironmentData);
}

void GroundTile::Indicator(bool state) {
    if (auto* mesh = _indicatorMesh.Get()) mesh->SetEnabled(state);
}

// The callback is taken by value so that the coroutine keeps its own copy while it is suspended.
engine::Routine GroundTile::Wait(int frameCount, std::function<void()> callback) {
    if (frameCount > 0) co_await engine::WaitFrames{frameCount};
    callback();
}

void GroundTile::UpdateBorders() {
    if (!_collider) return;
    SortNeighbors(OverlapNeighbors());
    SetBorders();
    SetColumns();
    SetFence();
}

// Finds the tiles touching this one's collider box. On day 3 an open tile keeps a neighbour of day
// 4 (4 - 3 < 2) but drops one of day 5, so that side later counts as open and gets a border.
std::vector<GroundTile*> GroundTile::OverlapNeighbors() const {
    std::vector<GroundTile*> out;
    engine::BoxCollider* own = _collider.Get();
    auto hits = engine::Physics::OverlapBox(transform().position(), own->bounds().extents, engine::kIdentity,
                                            engine::Layers::Bit(layers::GroundTile));
    for (engine::Collider* c : hits) {
        // The query finds this tile's own collider as well.
        if (c == own) continue;
        GroundTile* n = c->gameObject().GetComponent<GroundTile>();
        if (!n) continue;
        // Tiles that open after tomorrow count as empty space: the yard is bordered towards them.
        if (n->_day - _levelDay < 2 || n->_day - _day <= 1) out.push_back(n);
    }
    return out;
}

void GroundTile::InitDirectionsDictionary() {
    _allDirections.clear();
    for (P p :
         {P::back, P::forward, P::left, P::leftBack, P::leftForward, P::right, P::rightBack, P::rightForward})
        _allDirections[p] = Direction(p);
}

// Starts with all eight directions empty and strikes out each one that holds a neighbour, so a
// direction ends up in exactly one of the two maps.
void GroundTile::SortNeighbors(const std::vector<GroundTile*>& neighbors) {
    InitDirectionsDictionary();
    _emptyDirections = _allDirections;
    _neighborsDictionary.clear();
    Vec3 self = transform().position();
    for (GroundTile* n : neighbors) {
        Vec3 other = n->transform().position();
        float dx = self.x - other.x, dz = self.z - other.z;
        // The difference is self minus other, so a positive dx means the neighbour lies to the
        // left. With self at x 4 and the other at x 2 on the same z, dx is 2 and dz 0, giving
        // column 0, row 1: left.
        int column = dx > kNeighborThreshold ? 0 : dx < -kNeighborThreshold ? 2 : 1;
        int row = dz > kNeighborThreshold ? 0 : dz < -kNeighborThreshold ? 2 : 1;
        static constexpr P kTable[3][3] = {
            {P::leftBack, P::left, P::leftForward},
            {P::back, P::none, P::forward},
            {P::rightBack, P::right, P::rightForward},
        };
        P position = kTable[column][row];
        // A second tile on the same spot has no side; content refuses such layouts, so skip it.
        if (position == P::none) continue;
        _neighborsDictionary[position] = n;
        _emptyDirections.erase(position);
    }
}

// Closes each open side with one big border, or with two small ones when a tile sits diagonally at
// either end. For an open back with rightBack occupied, the small ones go to the back side at
// offsets x -1 and x 1.
void GroundTile::SetBorders() {
    struct Rule {
        P side, first, second;
        Vec3 firstOffset, secondOffset;
    };
    static const Rule kRules[] = {
        {P::back, P::rightBack, P::leftBack, {-1.f, 0.f, 0.f}, {1.f, 0.f, 0.f}},
        {P::forward, P::rightForward, P::leftForward, {-1.f, 0.f, 0.f}, {1.f, 0.f, 0.f}},
        {P::left, P::leftBack, P::leftForward, {0.f, 0.f, 1.f}, {0.f, 0.f, -1.f}},
        {P::right, P::rightBack, P::rightForward, {0.f, 0.f, 1.f}, {0.f, 0.f, -1.f}},
    };
    for (const Rule& r : kRules) {
        if (!IsOpen(r.side)) continue;
        // The first occupied diagonal already fills the whole side, so the second must not be
        // tried after it, or the side would get two pairs.
        if (CheckDiagonalAndCreate(r.first, r.side, r.firstOffset)) continue;
        if (CheckDiagonalAndCreate(r.second, r.side, r.secondOffset)) continue;
        CreateBigBorder(r.side);
    }
}

// Returns true when the side has been closed here, which tells SetBorders to leave out the big
// border.
bool GroundTile::CheckDiagonalAndCreate(NeighborPosition diagonal, NeighborPosition side, Vec3 offset) {
    if (IsOpen(diagonal)) return false;
    CreateSmallBorder(side, offset);
    // The small border stands back from the occupied diagonal's corner; a second one on the other
    // half of the side closes the gap, so the crane cannot slip out of the yard at that corner.
    CreateSmallBorder(side, -offset);
    return true;
}

void GroundTile::CreateSmallBorder(NeighborPosition side, Vec3 offset) {
    CreateBorder(Direction(side), _smallBorderPrefab, offset);
}

void GroundTile::CreateBigBorder(NeighborPosition side) {
    CreateBorder(Direction(side), _bigBorderPrefab, Vec3{0.f});
}

void GroundTile::CreateBorder(Vec3 direction, const engine::Template& prefab, Vec3 offset) {
    if (auto* controller = _groundController.Get())
        controller->AddToBorderQueue(
            std::make_shared<BorderCreationParameter>(this, direction, prefab, offset));
}

void GroundTile::CreateColumn(float angle, Vec3 offset) {
    if (auto* controller = _groundController.Get())
        controller->AddToBorderQueue(
            std::make_shared<ColumnCreationParameter>(this, angle, _borderColumnPrefab, offset));
}

// Places corner posts where two open sides meet, or where an open left or right side runs into a
// diagonal tile; that second kind is shifted by 2 along z. A corner where only back or forward is
// open gets no post from this tile: the diagonal tile there, if open too, sees its own left or
// right side open and places it.
void GroundTile::SetColumns() {
    // Corner angles: back+left 180, forward+left -90, forward+right 0, back+right 90.
    struct Rule {
        P side;
        bool diagonal;  // false: the other side must be open; true: the diagonal must be occupied
        P other;
        float angle;
        Vec3 offset;
    };
    static const Rule kRules[] = {
        {P::left, false, P::back, 180.f, {0.f, 0.f, 0.f}},
        {P::left, false, P::forward, -90.f, {0.f, 0.f, 0.f}},
        {P::left, true, P::leftBack, 180.f, {0.f, 0.f, 2.f}},
        {P::left, true, P::leftForward, -90.f, {0.f, 0.f, -2.f}},
        {P::right, false, P::back, 90.f, {0.f, 0.f, 0.f}},
        {P::right, false, P::forward, 0.f, {0.f, 0.f, 0.f}},
        {P::right, true, P::rightBack, 90.f, {0.f, 0.f, 2.f}},
        {P::right, true, P::rightForward, 0.f, {0.f, 0.f, -2.f}},
    };
    // One comparison serves both kinds of rule: with diagonal false the other position must be
    // open, with diagonal true it must be occupied.
    for (const Rule& r : kRules)
        if (IsOpen(r.side) && IsOpen(r.other) != r.diagonal) CreateColumn(r.angle, r.offset);
}

// A neighbour that opens tomorrow counts as occupied, so SetBorders leaves that side without a
// border and a random fence goes there instead. Tomorrow's tile does not run its own border pass
// yet, so the shared edge gets a single fence.
void GroundTile::SetFence() {
    if (_fencePrefabs.empty()) return;
    for (P side : {P::left, P::right, P::back, P::forward}) {
        auto it = _neighborsDictionary.find(side);
        if (it == _neighborsDictionary.end()) continue;
        GroundTile* n = it->second.Get();
        if (!n || n->_day <= _day || n->_day != _levelDay + 1) continue;
        const auto& prefab = _fencePrefabs[size_t(engine::Random::Range(0, int(_fencePrefabs.size())))];
        CreateBorder(Direction(side), prefab, Vec3{0.f});
    }
}

// The look follows the days left until the tile opens. A tile of day 5 is scenery on day 3 (d =
// 2), under construction on day 4 (d = 1) and open ground from day 5 on.
void GroundTile::UpdateEnvironment() {
    const LocationEnvironmentData* env = _locationEnvironmentData.get();
    if (!env) return;
    int d = _day - _levelDay;
    if (d <= 0)
        SetEnvironment(env->GroundMaterial(), nullptr);
    else if (d == 1)
        SetEnvironment(env->GroundMaterialUnderConstruction(), &env->UnderConstructionDecors());
    else
        SetEnvironment(env->GroundMaterialEnvironment(), &env->EnvironmentDecors());
}

// A null decors means the tile should end up bare: the old decoration is removed and nothing
// follows it.
void GroundTile::SetEnvironment(const std::shared_ptr<engine::Material>& groundMaterial,
                                const std::vector<engine::Template>* decors) {
    for (auto& r : _meshRenderers)
        if (r) r->SetSharedMaterial(groundMaterial);
    if (!decors) {
        DestroyOldDecor(nullptr);
        return;
    }
    // The list lives in the environment data; keep that alive until the old decoration is gone.
    auto create = [](GroundTile* self, const auto& /*data*/, const auto* list) {
        self->CreateNewDecor(*list);
    };
    DestroyOldDecor(BindToOwner(this, create, _locationEnvironmentData, decors));
}

// Runs the callback at once when there is no decoration, otherwise after the shrink has finished
// and the object is destroyed.
void GroundTile::DestroyOldDecor(std::function<void()> callback) {
    engine::GameObject* decor = _envDecor.Get();
    if (!decor) {
        if (callback) callback();
        return;
    }
    engine::Transform& t = decor->transform();
    // A grow-in may still be running and would fight the shrink over the same scale.
    engine::tween::StopAll(&t);
    // The finishing step looks the object up through a handle, since it may already be gone by
    // then.
    engine::Handle<engine::GameObject> target(decor);
    engine::tween::NewSequence()
        .Then(engine::tween::ScaleYTo(t, 1.1f, kPopTime))
        .Then(engine::tween::ScaleYTo(t, 0.2f, kPopTime))
        .BindTo(decor)
        .OnDone([target, callback] {
            if (auto* obj = target.Get()) engine::Destroy(obj);
            if (callback) callback();
        });
}

// An empty list also leaves the tile bare, and is caught before the random index is drawn from it.
void GroundTile::CreateNewDecor(const std::vector<engine::Template>& decors) {
    // One tile in five stays bare.
    if (engine::Random::Range(0.f, 10.f) < 2.f || decors.empty()) return;
    const engine::Template& pick = decors[size_t(engine::Random::Range(0, int(decors.size())))];
    engine::GameObject* decor = pick.Instantiate(&transform());
    if (!decor) return;
    engine::Transform& t = decor->transform();
    t.SetLocalPosition(Vec3{0.f});
    // Begins almost flat, so that the tweens below raise it to 1.1 and let it settle at full
    // height.
    t.SetLocalScale({1.f, 0.1f, 1.f});
    t.SetLocalEulerAngles({0.f, engine::Random::Range(0.f, 180.f), 0.f});
    // DestroyOldDecor finds the decoration through this; without it the piece would stay when the
    // look next changes.
    _envDecor = decor;
    engine::tween::NewSequence()
        .Then(engine::tween::ScaleYTo(t, 1.1f, kPopTime))
        .Then(engine::tween::ScaleYTo(t, 1.f, kPopTime))
        .BindTo(decor);
}

}  // namespace game
