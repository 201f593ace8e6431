#pragma once
// One edge piece a ground tile needs: what to clone, under which tile, and how to place it. The
// ground controller queues these and creates them when it is time.
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/template.h"
#include "engine/core/vector.h"

namespace game {

class GroundTile;

class BorderItem {
public:
    BorderItem(GroundTile* tile, engine::Template prefab, engine::Vec3 offset);
    virtual ~BorderItem() = default;

    // Creates the piece as a child of the tile, stores and returns it.
    virtual engine::GameObject* Create() = 0;

    engine::Vec3 TilePosition() const;
    GroundTile* Tile() const { return _tile.Get(); }
    // The part the grow and shrink animations scale: the piece's first child (the piece itself when
    // it has none).
    engine::Transform* ItemChildTransform() const;
    engine::GameObject* Item() const { return _item.Get(); }

protected:
    // Clones the template under the tile; null when the tile is gone.
    engine::GameObject* Spawn();

    engine::Handle<GroundTile> _tile;
    engine::Vec3 _offset{0.f};
    engine::Template _prefab;
    engine::Handle<engine::GameObject> _item;
};

// A border or fence along one side, turned to face its world direction whatever the tile's yaw.
class BorderCreationParameter final : public BorderItem {
public:
    BorderCreationParameter(GroundTile* tile, engine::Vec3 direction, engine::Template prefab,
                            engine::Vec3 offset);
    engine::GameObject* Create() override;
    engine::Vec3 direction() const { return _direction; }

private:
    engine::Vec3 _direction{0.f};
};

// A corner column, turned relative to its tile.
class ColumnCreationParameter final : public BorderItem {
public:
    ColumnCreationParameter(GroundTile* tile, float angle, engine::Template prefab, engine::Vec3 offset);
    engine::GameObject* Create() override;
    float angle() const { return _angle; }

private:
    float _angle = 0.f;
};

}  // namespace game
