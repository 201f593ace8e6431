/*
 * Keeps what a group needs between its moves. OnCreate has to fetch the collider and prefabs
 * before Init uses them. After Init the group drives itself and needs no further calls.
 */
#pragma once
// One group of scrap pieces riding the conveyor along the scrap path's three waypoints.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/core/vector.h"

namespace engine {
class BoxCollider;
}

namespace game {

class Scrap;

class ScrapGroup : public engine::Component {
public:
    using Path = std::vector<engine::Handle<engine::Transform>>;

    void Init(const std::vector<engine::Vec2>& colorCoords, int count, const Path& path,
              std::function<void()> callback);

    void OnCreate() override;

    engine::Handle<engine::BoxCollider> box;
    std::vector<engine::Template> scrapPrefabs;
    // Pieces without a Scrap component are not listed, and each handle is tested before use.
    std::vector<engine::Handle<Scrap>> _allScraps;
    Path _path;
    std::vector<engine::Vec2> _colorCoords;
    std::function<void()> _callback;
    int _count = 0;

private:
    void MoveLeg(size_t leg);
    void Finish();
};

}  // namespace game
