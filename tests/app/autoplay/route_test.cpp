#include "app/autoplay/route.h"

#include <gtest/gtest.h>

using autoplay::Piece;
using engine::Vec3;

namespace {

Piece At(float x, float z, bool active, float radius = 0.5f) {
    Piece p;
    p.position = {x, 0.f, z};
    p.active = active;
    p.radius = radius;
    return p;
}

// From the origin to (0, 10), the crane 1 wide each side: only a passive piece on the way moves the
// waypoint, and then to a point that clears it.
TEST(Route, PassivePiecesInTheWayAreDrivenRound) {
    const Vec3 from{0.f}, to{0.f, 0.f, 10.f}, heading{0.f, 0.f, 1.f};
    const float crane = 1.f;
    const struct {
        const char* what;
        Piece piece;
        bool detour;
    } cases[] = {
        {"passive, dead ahead", At(0.f, 5.f, false), true},
        {"passive, a little to the right", At(0.8f, 5.f, false), true},
        {"active, dead ahead", At(0.f, 5.f, true), false},
        {"passive, behind", At(0.f, -3.f, false), false},
        {"passive, well to the side", At(3.f, 5.f, false), false},
        {"passive, past the goal", At(0.f, 14.f, false), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Vec3 way = autoplay::NextWaypoint(from, heading, crane, to, {c.piece});
        if (!c.detour) {
            EXPECT_EQ(way, to);
            continue;
        }
        EXPECT_NE(way, to);
        EXPECT_GT(autoplay::Distance(way, c.piece.position), c.piece.radius + crane);
        // Round the side with more room.
        if (c.piece.position.x > 0.f) {
            EXPECT_LT(way.x, c.piece.position.x);
        }
    }
}

TEST(Route, TheNearestPieceInTheWayComesFirst) {
    std::vector<Piece> pieces = {At(0.f, 8.f, false), At(0.f, 4.f, false)};
    Vec3 way = autoplay::NextWaypoint({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 1.f, {0.f, 0.f, 12.f}, pieces);
    EXPECT_NEAR(way.z, 4.f, 1e-4f);
}

}  // namespace
