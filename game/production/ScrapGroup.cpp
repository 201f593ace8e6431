/*
 * Fills one group with randomly chosen scrap pieces and carries them along the path as a unit.
 * Init spawns the pieces under the group's transform, starts their Play and then the first leg;
 * the end of each move calls MoveLeg with the next index. When legs or waypoints run out, Finish
 * completes the pieces, runs the callback and destroys the group.
 */
#include "game/production/ScrapGroup.h"

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/common/BindToOwner.h"
#include "game/common/Resource.h"
#include "game/common/Utility.h"
#include "game/production/Scrap.h"

namespace game {

namespace {
// Seconds per leg of the path at speed factor 1: onto the belt, along it, off its end.
constexpr float kLegSeconds[] = {1.5f, 5.5f, 4.f};
constexpr size_t kLegs = 3;
}  // namespace

void ScrapGroup::OnCreate() {
    box = GetComponent<engine::BoxCollider>();
    if (Resource::Instance) scrapPrefabs = Resource::Instance->ScrapPrefabs();
}

void ScrapGroup::Init(const std::vector<engine::Vec2>& colorCoords, int count, const Path& path,
                      std::function<void()> callback) {
    _colorCoords = colorCoords;
    _count = count;
    _path = path;
    _callback = std::move(callback);
    if (!scrapPrefabs.empty()) {
        // Without a collider the bounds have no size, so the pieces start at the group's own
        // position.
        engine::Bounds bounds =
            box ? box->bounds() : engine::Bounds{transform().position(), engine::vec3::zero};
        for (int i = 0; i < count; ++i) {
            const engine::Template& kind =
                scrapPrefabs[size_t(engine::Random::Range(0, int(scrapPrefabs.size())))];
            engine::GameObject* obj = kind.Instantiate(&transform());
            obj->transform().SetPosition(Utility::RandomPointInBounds(bounds));
            if (auto* scrap = obj->GetComponent<Scrap>()) _allScraps.emplace_back(scrap);
        }
    }
    if (box) box->SetEnabled(false);
    for (auto& scrap : _allScraps)
        if (scrap) scrap->Play(_colorCoords);
    MoveLeg(0);
}

void ScrapGroup::MoveLeg(size_t leg) {
    // An empty waypoint ends the ride there instead of being skipped, so the callback still runs.
    if (leg >= kLegs || leg >= _path.size() || !_path[leg]) {
        Finish();
        return;
    }
    // Read anew for each leg: at factor 2 the 5.5 s belt leg takes 2.75 s, and a change applies
    // from the next leg.
    float c = Resource::Instance ? Resource::Instance->ShredderSpeedCoefficient() : 1.f;
    Utility::Move(&transform(), _path[leg]->position(), kLegSeconds[leg] / c,
                  BindToOwner(this, &ScrapGroup::MoveLeg, leg + 1));
}

void ScrapGroup::Finish() {
    for (auto& scrap : _allScraps)
        if (scrap) scrap->Complete();
    if (_callback) _callback();
    engine::Destroy(&gameObject());
}

}  // namespace game
