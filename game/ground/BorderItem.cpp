/*
 * Clones an edge piece under its tile and places it there, in two variants that differ in how they
 * find the yaw. Both Create methods go through Spawn, which records the clone so that Item and
 * ItemChildTransform can find it later. Tile and piece are held by handles, so either may vanish
 * first and the accessors then fall back to null or zero.
 */
#include "game/ground/BorderItem.h"

#include "engine/core/rotation.h"
#include "engine/core/transform.h"
#include "game/ground/GroundTile.h"

namespace game {

using engine::Vec3;

BorderItem::BorderItem(GroundTile* tile, engine::Template prefab, Vec3 offset)
    : _tile(tile), _offset(offset), _prefab(std::move(prefab)) {}

// A missing tile reads as the world origin, which callers cannot tell from a tile that really
// stands there.
Vec3 BorderItem::TilePosition() const {
    GroundTile* tile = _tile.Get();
    return tile ? tile->transform().position() : Vec3{0.f};
}

// Null before Create has run and after the piece was destroyed.
engine::Transform* BorderItem::ItemChildTransform() const {
    engine::GameObject* item = _item.Get();
    if (!item) return nullptr;
    engine::Transform& t = item->transform();
    return t.childCount() > 0 ? t.GetChild(0) : &t;
}

engine::GameObject* BorderItem::Spawn() {
    GroundTile* tile = _tile.Get();
    if (!tile) return nullptr;
    engine::GameObject* obj = _prefab.Instantiate(&tile->transform());
    _item = obj;
    return obj;
}

BorderCreationParameter::BorderCreationParameter(GroundTile* tile, Vec3 direction, engine::Template prefab,
                                                 Vec3 offset)
    : BorderItem(tile, std::move(prefab), offset), _direction(direction) {}

engine::GameObject* BorderCreationParameter::Create() {
    engine::GameObject* obj = Spawn();
    // A spawned piece proves that the tile exists, so _tile is dereferenced below without a check.
    if (!obj) return nullptr;
    // Measured against the tile's forward axis, so the piece keeps its world side on a turned tile.
    float angle = engine::SignedAngle(_direction, _tile->transform().forward(), engine::vec3::up);
    engine::Transform& t = obj->transform();
    // A direction equal to the tile's forward gives angle 0 and a local yaw of 180. Turning the
    // tile changes the angle by the same amount, and the subtraction cancels it.
    t.SetLocalRotation(engine::AngleAxis(180.f - angle, engine::vec3::up));
    // Added to the position the clone already has, along the tile's axes, so the offset turns with
    // the tile.
    t.SetLocalPosition(t.localPosition() + _offset);
    return obj;
}

ColumnCreationParameter::ColumnCreationParameter(GroundTile* tile, float angle, engine::Template prefab,
                                                 Vec3 offset)
    : BorderItem(tile, std::move(prefab), offset), _angle(angle) {}

engine::GameObject* ColumnCreationParameter::Create() {
    engine::GameObject* obj = Spawn();
    if (!obj) return nullptr;
    engine::Transform& t = obj->transform();
    // The angle is used directly as local yaw, so unlike a border the column turns with its tile.
    t.SetLocalRotation(engine::AngleAxis(_angle, engine::vec3::up));
    t.SetLocalPosition(t.localPosition() + _offset);
    return obj;
}

}  // namespace game
