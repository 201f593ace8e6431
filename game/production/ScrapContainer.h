#pragma once
// Turns one shredder batch into scrap: one piece per kilogram, released onto the conveyor in groups
// of at most twelve, and at the end of the belt into product blocks chosen by value.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "game/production/ScrapContainerParameters.h"

namespace game {

class ScrapContainer : public engine::Component {
public:
    using Path = std::vector<engine::Handle<engine::Transform>>;

    // Starts the batch; returns the seconds it spends releasing its groups.
    float Init(const ScrapContainerParameters& scrapParameter, const Path& scrapPath,
               std::function<void()> callback);

    // Pieces per group for a batch weight (whole kilograms, full groups first).
    std::vector<int> CalcGroupCount(float weight) const;
    // Greedy change-making over the product kinds in their stored order: indices into the kinds.
    static std::vector<size_t> CalculateFinalProds(float weight, const std::vector<int>& values);

    // Set by the template.
    engine::Template scrapGroupPrefab;
    std::optional<ScrapContainerParameters> _scrapParameter;
    Path _scrapPath;
    std::function<void()> _callback;
    float groupGenerateIntense = 0.7f;
    int groupCount = 0;
    int completedGroups = 0;
    std::vector<engine::Template> _finalProductList;
    std::vector<int> _finalProductValues;  // one per template
    std::vector<int> scrapsInGroup;
    int scrapForKgTrash = 1;
    int groupMaxKg = 12;

private:
    void GenerateScrapGroup();
    void ScrapGroupCallback();
    void GenerateFinalProducts();
};

}  // namespace game
