/*
 * Decides whether a piece's box can lie at a spot and finds another spot when it can't. Holds
 * checks for ground under the piece's position, then the height, then the footprint; NearestHold
 * repeats the ground and footprint checks at points further and further out. Current gives the
 * ground controller to work on, or null while there is no usable one. Nothing here moves a piece:
 * callers get back a position.
 */
#include "game/collection/OpenGround.h"

#include <algorithm>
#include <cmath>

#include "engine/core/rotation.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "game/common/PhysicsLayers.h"
#include "game/ground/GroundController.h"
#include "game/progression/LevelController.h"
#include "game/progression/LocationSettings.h"

namespace game {

namespace {
constexpr float kRestTolerance = 0.05f;  // off the ground by more than this: on something, or under it
constexpr float kSearchStep = 0.5f;
constexpr float kSearchReach = 16.f;
constexpr int kSearchDirections = 16;
}  // namespace

PieceBox PieceBox::Of(const engine::BoxCollider& collider) {
    const engine::Transform& t = collider.transform();
    PieceBox b;
    b.position = t.position();
    b.center = t.TransformPoint(collider.center());
    // The absolute scale keeps the extents positive for a mirrored piece: size 2 at scale -1.5
    // gives 1.5.
    b.halfExtents = collider.size() * 0.5f * glm::abs(t.lossyScale());
    b.rotation = t.rotation();
    return b;
}

// The collider's center may lie off the piece's position, so both move by the same offset.
PieceBox PieceBox::At(engine::Vec3 p) const {
    PieceBox b = *this;
    b.center += p - position;
    b.position = p;
    return b;
}

const GroundController* OpenGround::Current() {
    if (!LevelController::Instance) return nullptr;
    const LocationSettings* settings = LevelController::Instance->LocationSettings();
    if (!settings) return nullptr;
    const GroundController* ground = settings->GroundController();
    return ground && !ground->tiles().empty() && ground->currentDay() >= 0 ? ground : nullptr;
}

// Skips tiles whose day is still to come. The first tile covering the point gives its height;
// `height` is left alone when none does.
bool OpenGround::GroundAt(float x, float z, float& height) const {
    const int day = ground_.currentDay();
    for (const auto& tile : ground_.tiles()) {
        if (!tile || tile->_day > day || !tile->_collider) continue;
        // The tiles' boxes reach a little past their sides, into the edge pieces standing there; a
        // footprint that far out meets those.
        engine::Bounds b = tile->_collider->bounds();
        if (std::fabs(x - b.center.x) <= b.extents.x && std::fabs(z - b.center.z) <= b.extents.z) {
            height = tile->transform().position().y;
            return true;
        }
    }
    return false;
}

// Puts the box at the ground's height, then wants its four turned corners over open tiles and
// nothing solid inside it.
bool OpenGround::FootprintHolds(const PieceBox& piece, float height) const {
    engine::Vec3 center = piece.center + engine::Vec3{0.f, height - piece.position.y, 0.f};
    engine::Vec3 right = piece.rotation * engine::Vec3{piece.halfExtents.x, 0.f, 0.f};
    engine::Vec3 forward = piece.rotation * engine::Vec3{0.f, 0.f, piece.halfExtents.z};
    float h = 0.f;
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f}) {
            engine::Vec3 corner = center + right * sx + forward * sz;
            if (!GroundAt(corner.x, corner.z, h)) return false;
        }
    // Whatever stands solid in the yard is on the crane's layer and has no body of its own.
    engine::Vec3 half = piece.halfExtents + engine::Vec3{kClearance, 0.f, kClearance};
    // Slimmer by the rest tolerance above and below, so mere contact there is no obstacle: 0.3
    // becomes 0.25, while a flat 0.04 stops at 0.01.
    half.y = std::max(half.y - kRestTolerance, 0.01f);
    for (engine::Collider* c : engine::Physics::OverlapBox(center, half, piece.rotation,
                                                           engine::Layers::Bit(layers::Default), false))
        if (!c->attachedBody()) return false;
    return true;
}

bool OpenGround::Holds(const PieceBox& piece) const {
    float height = 0.f;
    if (!GroundAt(piece.position.x, piece.position.z, height)) return false;
    if (std::fabs(piece.position.y - height) > kRestTolerance) return false;
    return FootprintHolds(piece, height);
}

// Rings are tried from the inside out, so the result is the nearest to within about a step. If
// nothing within 16 fits, the piece's own position comes back, so a result alone doesn't prove
// that the spot holds.
engine::Vec3 OpenGround::NearestHold(const PieceBox& piece) const {
    if (Holds(piece)) return piece.position;
    engine::Vec3 found = piece.position;
    auto tryAt = [&](float dx, float dz) {
        engine::Vec3 p = piece.position + engine::Vec3{dx, 0.f, dz};
        float height = 0.f;
        if (!GroundAt(p.x, p.z, height)) return false;
        p.y = height;
        if (!FootprintHolds(piece.At(p), height)) return false;
        found = p;
        return true;
    };
    // Straight down (or up) onto the ground first, then rings outwards, about a step apart.
    if (tryAt(0.f, 0.f)) return found;
    for (float r = kSearchStep; r <= kSearchReach; r += kSearchStep) {
        // Keeps the points about a step apart as rings grow: radius 0.5 would need 6 but gets the
        // minimum of 16, radius 4 gets 50.
        int n = std::max(kSearchDirections, int(6.2831853f * r / kSearchStep));
        for (int i = 0; i < n; ++i) {
            float a = 6.2831853f * float(i) / float(n);
            if (tryAt(std::cos(a) * r, std::sin(a) * r)) return found;
        }
    }
    return piece.position;
}

}  // namespace game
