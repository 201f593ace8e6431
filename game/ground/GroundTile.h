#pragma once
// One square of a location's yard. For each day it takes that day's look (open ground, under
// construction, scenery with a decoration) and, when open, finds its neighbours and describes the
// edge pieces it needs (borders, small borders, corner columns, fences towards tomorrow) to the
// ground controller's queue.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/template.h"
#include "engine/core/vector.h"
#include "game/ground/LocationEnvironmentData.h"
#include "game/ground/NeighborPosition.h"

namespace engine {
class BoxCollider;
class Collider;
class MeshRenderer;
class Material;
}  // namespace engine

namespace game {

class GroundController;

class GroundTile : public engine::Component {
public:
    void Init(GroundController* groundController, int levelDay);
    void SetEnvironmentData(std::shared_ptr<const LocationEnvironmentData> locationEnvironmentData);
    void Indicator(bool state);
    bool DefaultTile() const { return defaultTile; }

    // The unit direction of a position; diagonals are the sum of their two sides.
    static engine::Vec3 Direction(NeighborPosition position);

    // Worked out by the last UpdateBorders.
    const std::map<NeighborPosition, engine::Handle<GroundTile>>& neighbors() const {
        return _neighborsDictionary;
    }
    const std::map<NeighborPosition, engine::Vec3>& emptyDirections() const { return _emptyDirections; }
    engine::GameObject* envDecor() const { return _envDecor.Get(); }

    // Set by the scene builder.
    bool defaultTile = false;
    engine::Handle<engine::BoxCollider> _collider;
    engine::Handle<engine::MeshRenderer> _indicatorMesh;
    std::vector<engine::Handle<engine::MeshRenderer>> _meshRenderers;
    std::vector<engine::Template> _fencePrefabs;
    engine::Template _bigBorderPrefab;
    engine::Template _smallBorderPrefab;
    engine::Template _borderColumnPrefab;
    int _day = 0;

private:
    engine::Routine Wait(int frameCount, std::function<void()> callback);
    void UpdateBorders();
    std::vector<GroundTile*> OverlapNeighbors() const;
    void SortNeighbors(const std::vector<GroundTile*>& neighbors);
    void InitDirectionsDictionary();
    bool IsOpen(NeighborPosition position) const { return _emptyDirections.count(position) > 0; }

    void SetBorders();
    bool CheckDiagonalAndCreate(NeighborPosition diagonal, NeighborPosition side, engine::Vec3 offset);
    void CreateSmallBorder(NeighborPosition side, engine::Vec3 offset);
    void CreateBigBorder(NeighborPosition side);
    void CreateBorder(engine::Vec3 direction, const engine::Template& prefab, engine::Vec3 offset);
    void SetColumns();
    void CreateColumn(float angle, engine::Vec3 offset);
    void SetFence();

    void UpdateEnvironment();
    void SetEnvironment(const std::shared_ptr<engine::Material>& groundMaterial,
                        const std::vector<engine::Template>* decors);
    void DestroyOldDecor(std::function<void()> callback);
    void CreateNewDecor(const std::vector<engine::Template>& decors);

    std::map<NeighborPosition, engine::Handle<GroundTile>> _neighborsDictionary;
    std::map<NeighborPosition, engine::Vec3> _emptyDirections;
    std::map<NeighborPosition, engine::Vec3> _allDirections;
    int _levelDay = 0;
    engine::Handle<GroundController> _groundController;
    std::shared_ptr<const LocationEnvironmentData> _locationEnvironmentData;
    engine::Handle<engine::GameObject> _envDecor;
};

}  // namespace game
