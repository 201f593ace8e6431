#include "game/collection/OpenGround.h"

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "game/common/PhysicsLayers.h"
#include "game/ground/GroundController.h"
#include "game/progression/LevelController.h"
#include "game/progression/LocationSettings.h"

namespace game {

namespace {
constexpr float kRestTolerance = 0.05f;  // off the ground by more than this: lying on something, or under it
constexpr float kSearchStep = 0.5f;
constexpr float kSearchReach = 16.f;
constexpr int kSearchDirections = 16;
}  // namespace

const GroundController* OpenGround::Current() {
    if (!LevelController::Instance) return nullptr;
    const LocationSettings* settings = LevelController::Instance->LocationSettings();
    if (!settings) return nullptr;
    const GroundController* ground = settings->GroundController();
    return ground && !ground->tiles().empty() && ground->currentDay() >= 0 ? ground : nullptr;
}

bool OpenGround::GroundAt(float x, float z, float& height) const {
    const int day = ground_.currentDay();
    for (const auto& tile : ground_.tiles()) {
        if (!tile || tile->_day > day || !tile->_collider) continue;
        // The tiles' boxes reach a little past their sides, into the edge pieces standing there;
        // a footprint that far out meets those anyway.
        engine::Bounds b = tile->_collider->bounds();
        if (std::fabs(x - b.center.x) <= b.extents.x && std::fabs(z - b.center.z) <= b.extents.z) {
            height = tile->transform().position().y;
            return true;
        }
    }
    return false;
}

bool OpenGround::FootprintHolds(engine::Vec3 position, const engine::Bounds& box, float height) const {
    engine::Bounds at = box;
    at.center += engine::Vec3{0.f, height - position.y, 0.f};
    float h = 0.f;
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f})
            if (!GroundAt(at.center.x + sx * at.extents.x, at.center.z + sz * at.extents.z, h)) return false;
    // Anything solid and standing in the yard is on the crane's layer and has no body of its own.
    engine::Vec3 half = at.extents + engine::Vec3{kClearance, 0.f, kClearance};
    half.y = std::max(half.y - kRestTolerance, 0.01f);
    for (engine::Collider* c : engine::Physics::OverlapBox(at.center, half, engine::kIdentity,
                                                           engine::Layers::Bit(layers::Default), false))
        if (!c->attachedBody()) return false;
    return true;
}

bool OpenGround::Holds(engine::Vec3 position, const engine::Bounds& box) const {
    float height = 0.f;
    if (!GroundAt(position.x, position.z, height)) return false;
    if (std::fabs(position.y - height) > kRestTolerance) return false;
    return FootprintHolds(position, box, height);
}

engine::Vec3 OpenGround::NearestHold(engine::Vec3 position, const engine::Bounds& box) const {
    if (Holds(position, box)) return position;
    auto tryAt = [&](engine::Vec3 offset, engine::Vec3& out) {
        engine::Vec3 p = position + offset;
        float height = 0.f;
        if (!GroundAt(p.x, p.z, height)) return false;
        engine::Bounds moved = box;
        moved.center += offset;
        if (!FootprintHolds(p, moved, height)) return false;
        out = {p.x, height, p.z};
        return true;
    };
    engine::Vec3 out = position;
    if (tryAt(engine::Vec3{0.f}, out)) return out;
    for (float r = kSearchStep; r <= kSearchReach; r += kSearchStep) {
        // Finer round a wider ring, so that the spots stay about a step apart.
        int n = std::max(kSearchDirections, int(6.2831853f * r / kSearchStep));
        for (int i = 0; i < n; ++i) {
            float a = 6.2831853f * float(i) / float(n);
            if (tryAt({std::cos(a) * r, 0.f, std::sin(a) * r}, out)) return out;
        }
    }
    return position;
}

}  // namespace game
