#pragma once
// Where junk may lie: on the ground of a tile open on the yard's current day, its footprint clear of
// everything solid there (the day's edge pieces, the station), resting on the ground, neither above
// nor below it.
#include "engine/core/rotation.h"
#include "engine/core/vector.h"

namespace engine {
class BoxCollider;
}

namespace game {

class GroundController;

// A piece's box in the world: where it stands (its object's position) and its collider's box there.
struct PieceBox {
    engine::Vec3 position{0.f};
    engine::Vec3 center{0.f};
    engine::Vec3 halfExtents{0.f};
    engine::Quat rotation = engine::kIdentity;

    static PieceBox Of(const engine::BoxCollider& collider);
    // The same box with the piece standing at `position`.
    PieceBox At(engine::Vec3 position) const;
};

class OpenGround {
public:
    explicit OpenGround(const GroundController& ground) : ground_(ground) {}
    // The current location's yard, or none (no location loaded, or one without ground).
    static const GroundController* Current();

    bool Holds(const PieceBox& piece) const;
    // Where the piece should stand instead: the nearest spot that holds it, searched outwards over the
    // ground from where it stands; where it stands when that holds, or when nothing near enough does.
    engine::Vec3 NearestHold(const PieceBox& piece) const;

    // Room kept between a piece and anything solid beside it.
    static constexpr float kClearance = 0.05f;

private:
    // The height of the ground at (x, z) when the tile there is open today.
    bool GroundAt(float x, float z, float& height) const;
    // The footprint, with the piece resting at `height`.
    bool FootprintHolds(const PieceBox& piece, float height) const;

    const GroundController& ground_;
};

}  // namespace game
