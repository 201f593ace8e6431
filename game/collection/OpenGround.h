#pragma once
// Where junk may lie: on the ground of a tile open on the yard's current day, its footprint clear of
// everything solid there (the day's edge pieces, the station), resting on the ground, neither above
// nor below it.
#include "engine/core/bounds.h"
#include "engine/core/vector.h"

namespace game {

class GroundController;

class OpenGround {
public:
    explicit OpenGround(const GroundController& ground) : ground_(ground) {}
    // The current location's yard, or none (no location loaded, or one without ground).
    static const GroundController* Current();

    // Whether a piece standing at `position`, with the world box `box` there, lies well.
    bool Holds(engine::Vec3 position, const engine::Bounds& box) const;
    // Where that piece should stand instead: the nearest spot that holds it, searched outwards from
    // `position` over the ground; `position` itself when it holds, or when nothing near enough does.
    engine::Vec3 NearestHold(engine::Vec3 position, const engine::Bounds& box) const;

    // Room kept between a piece and anything solid beside it.
    static constexpr float kClearance = 0.1f;

private:
    // The height of the ground at (x, z) when the tile there is open today.
    bool GroundAt(float x, float z, float& height) const;
    bool FootprintHolds(engine::Vec3 position, const engine::Bounds& box, float height) const;

    const GroundController& ground_;
};

}  // namespace game
