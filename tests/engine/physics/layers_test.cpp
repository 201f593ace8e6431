/*
 * Checks that layer names map to indices both ways, that masks combine the named bits, and that
 * the collision matrix is symmetric until a reset restores it.
 */
#include "physics_fixture.h"

namespace engine::test {
namespace {

class LayersTest : public PhysicsTest {};

TEST_F(LayersTest, NamesMasksAndMatrix) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("GroundTile"), -1);
    EXPECT_TRUE(Layers::SetName(12, "GroundTile"));
    EXPECT_FALSE(Layers::SetName(13, "GroundTile"));  // names are unique
    EXPECT_FALSE(Layers::SetName(32, "Outside"));
    EXPECT_EQ(Layers::LayerToName(12), "GroundTile");
    // The unknown name adds no bit, so the result is 1 + 4096 = 4097.
    EXPECT_EQ(Layers::Mask({"Default", "GroundTile", "Nothing"}), (1u << 0) | (1u << 12));
    EXPECT_EQ(Layers::Bit(-1), 0u);

    EXPECT_TRUE(Layers::LayersCollide(8, 15));
    Layers::SetLayerCollision(8, 15, false);
    // Asked in the opposite order to the write: one call has to clear both directions.
    EXPECT_FALSE(Layers::LayersCollide(15, 8));
    EXPECT_EQ(Layers::CollisionMask(15), kAllLayers & ~(1u << 8));
    Layers::Reset();
    EXPECT_TRUE(Layers::LayersCollide(15, 8));
    EXPECT_EQ(Layers::NameToLayer("GroundTile"), -1);
}

}  // namespace
}  // namespace engine::test
