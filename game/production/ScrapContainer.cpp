/*
 * Breaks a load into groups of scrap released at intervals and ends by turning its weight into
 * final products. Init sizes the groups and schedules their release; each group reports to
 * ScrapGroupCallback when done, and the last report spawns the products, calls the caller back and
 * destroys the container. Init is meant for one call per container, as it rescales the interval in
 * place.
 */
#include "game/production/ScrapContainer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/common/BindToOwner.h"
#include "game/common/Resource.h"
#include "game/common/WholeKilograms.h"
#include "game/production/FinalProduct.h"
#include "game/production/ScrapGroup.h"
#include "game/progression/LevelController.h"

namespace game {

namespace {
// Index of the path point where products appear, the fourth; a shorter path yields no products.
constexpr size_t kProductPoint = 3;

float SpeedFactor() {
    return Resource::Instance ? Resource::Instance->ShredderSpeedCoefficient() : 1.f;
}
}  // namespace

float ScrapContainer::Init(const ScrapContainerParameters& scrapParameter, const Path& scrapPath,
                           std::function<void()> callback) {
    if (Resource::Instance) {
        _finalProductList = Resource::Instance->FinalProductPrefabs();
        _finalProductValues = Resource::Instance->FinalProductValues();
    }
    _scrapParameter = scrapParameter;
    _scrapPath = scrapPath;
    _callback = std::move(callback);
    // A factor of 2 turns an interval of 1 second into 0.5. The result overwrites the member, so
    // the scheduling and the duration below both use it.
    groupGenerateIntense /= SpeedFactor();
    scrapsInGroup = CalcGroupCount(scrapParameter.Weight());
    groupCount = int(scrapsInGroup.size());
    GenerateScrapGroup();
    // This counts one interval per group, not the time the groups need to finish: 4 groups at 0.5
    // seconds give 2, with the last release at 1.5.
    float duration = groupGenerateIntense * float(groupCount);
    // Under a kilogram there is nothing to release and no group will ever report back.
    if (groupCount == 0) engine::Destroy(&gameObject());
    return duration;
}

// Returns the number of pieces in each group: full groups first, then one for the remainder. With
// 10 kilograms a group and 2 pieces a kilogram, 25 kilograms give 20, 20 and 10.
std::vector<int> ScrapContainer::CalcGroupCount(float weight) const {
    std::vector<int> groups;
    int w = WholeKilograms(weight);
    int full = w / groupMaxKg;
    for (int i = 0; i < full; ++i) groups.push_back(scrapForKgTrash * groupMaxKg);
    int rest = w - full * groupMaxKg;
    if (rest >= 1) groups.push_back(rest * scrapForKgTrash);
    return groups;
}

// Takes each kind as often as it fits before moving to the next, so the order of the values
// decides the mix. Values 50, 10 and 1 split 73.4 into one, two and three products, and the last
// 0.4 is dropped. The result holds indices of kinds, not values.
std::vector<size_t> ScrapContainer::CalculateFinalProds(float weight, const std::vector<int>& values) {
    std::vector<size_t> products;
    float remaining = weight;
    for (size_t kind = 0; kind < values.size(); ++kind) {
        if (values[kind] <= 0) continue;  // would never stop
        while (remaining >= float(values[kind])) {
            products.push_back(kind);
            remaining -= float(values[kind]);
        }
    }
    return products;
}

void ScrapContainer::GenerateScrapGroup() {
    auto release = [](ScrapContainer* self, int i) {
        if (!self->scrapGroupPrefab.valid()) return;
        engine::GameObject* obj = self->scrapGroupPrefab.Instantiate(&self->transform());
        auto* group = obj->GetComponent<ScrapGroup>();
        if (!group) return;
        group->Init(self->_scrapParameter->ScrapColorCoords(), self->scrapsInGroup[size_t(i)],
                    self->_scrapPath, BindToOwner(self, &ScrapContainer::ScrapGroupCallback));
    };
    // The first group has no delay and the others follow one interval apart.
    for (int i = 0; i < groupCount; ++i)
        engine::tween::CallAfter(groupGenerateIntense * float(i), BindToOwner(this, release, i));
}

void ScrapContainer::ScrapGroupCallback() {
    // Groups may finish in any order, as only their number counts. The products come before the
    // destruction because they are worked out from this container's path and parameters.
    if (++completedGroups < groupCount) return;
    GenerateFinalProducts();
    if (_callback) _callback();
    engine::Destroy(&gameObject());
}

void ScrapContainer::GenerateFinalProducts() {
    if (_scrapPath.size() <= kProductPoint) return;
    // A kind without a value or a template is never chosen.
    size_t kinds = std::min(_finalProductList.size(), _finalProductValues.size());
    std::vector<int> values(_finalProductValues.begin(), _finalProductValues.begin() + kinds);
    std::vector<size_t> products = CalculateFinalProds(_scrapParameter->Weight(), values);
    size_t n = products.size();
    engine::Handle<engine::Transform> point = _scrapPath[kProductPoint];
    // The products spread over one second however many there are: four appear at 0, 0.25, 0.5 and
    // 0.75. With none the loop is skipped, so n is never a zero divisor.
    for (size_t k = 0; k < n; ++k) {
        engine::Template kind = _finalProductList[products[k]];
        // Not tied to the container, which is gone before the later products appear.
        engine::tween::CallAfter(float(k) / float(n), [kind, point] {
            if (!point) return;  // the location went away
            // Looked up when the product appears, so it joins the scene root current at that
            // moment.
            engine::Transform* root =
                LevelController::Instance ? LevelController::Instance->GetLevelSceneRoot() : nullptr;
            engine::GameObject* obj = kind.Instantiate(point->position(), engine::kIdentity, root);
            if (auto* product = obj->GetComponent<FinalProduct>()) product->Play();
        });
    }
}

}  // namespace game
