#pragma once
// The parent of a location's ground tiles. Sets them up for a day, gathers the edge pieces they
// describe into a queue and creates them: all at once on a first load; after a day change, the
// starting yard's pieces three frames in and the others one by one, growing in, as the camera's
// look-around brings them into view. Shows and hides the day's unlock markers.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/ground/BorderItem.h"
#include "game/ground/GroundTile.h"
#include "game/ground/LocationEnvironmentData.h"
#include "game/ground/UnlockedIndicator.h"

namespace game {

using BorderItemPtr = std::shared_ptr<BorderItem>;

class GroundController : public engine::Component {
public:
    void Init(const LocationEnvironmentData& locationEnvironmentData);
    void FirstLoad(int day);
    void OnBorderCreateScenario(int nextDay);
    void OnCameraLook();
    void HideIndicators();
    void AddToBorderQueue(BorderItemPtr item);
    void DestroyPreviousItems();

    int currentDay() const { return _day; }
    const std::vector<engine::Handle<GroundTile>>& tiles() const { return _allTiles; }
    const std::vector<BorderItemPtr>& borderQueue() const { return _borderParameters; }
    // Empty until something was created or removed.
    const std::vector<BorderItemPtr>& createdItems() const;
    const std::vector<BorderItemPtr>& waitingForCamera() const { return _generatable; }

    // Set by the scene builder.
    std::vector<engine::Handle<UnlockedIndicator>> _unlockedIndicators;

    // The grow-in of a piece shown during the look-around (`done` runs when it stands), and the
    // shrink of one going away.
    static void CreateAnim(engine::Transform& obj, std::function<void()> done = nullptr);
    static void DestroyAnim(engine::Transform& obj, std::function<void()> callback);

private:
    void InitDay(int day);
    void Sort();
    void BorderItemsForceCreate();
    void CreateDefaults();
    void Create(const BorderItemPtr& item);
    void ForceDestroyPreviousItems();
    engine::Routine Wait(int frameCount, std::function<void()> callback);

    std::vector<engine::Handle<GroundTile>> _allTiles;
    std::vector<BorderItemPtr> _borderParameters;
    std::optional<std::vector<BorderItemPtr>> _createdBorderItems;
    std::vector<BorderItemPtr> _generatable;
    std::vector<BorderItemPtr> _defaults;
    std::shared_ptr<const LocationEnvironmentData> _environment;
    int _day = -1;
};

}  // namespace game
