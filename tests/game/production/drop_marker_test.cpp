// The sign over the press mouth on the real content: idle while the magnet is empty, lit while it
// carries load, a burst as the load drops in, idle again after.
#include <gtest/gtest.h>

#include "content/boot.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/collection/CollactableCube.h"
#include "game/collection/CraneModel.h"
#include "game/collection/MagnetTrigger.h"
#include "game/common/Resource.h"
#include "game/game_fixture.h"
#include "game/production/DropMarker.h"
#include "game/production/PressDropPoint.h"
#include "game/vehicles/Crane.h"
#include "game/vehicles/Player.h"

namespace {

class DropMarkerTest : public gametest::GameTest {
protected:
    void TearDown() override {
        engine::Layers::Reset();
        GameTest::TearDown();
    }
};

TEST_F(DropMarkerTest, LightsWhileCarryingAndBurstsAsTheLoadDrops) {
    content::Load({FERROUS_CONTENT_DIR, ""});
    content::BuildMainScene();
    Frames(60);
    auto markers = engine::World::Current().FindObjectsOfType<game::DropMarker>();
    ASSERT_EQ(markers.size(), 1u);
    game::DropMarker* marker = markers[0];
    auto drops = engine::World::Current().FindObjectsOfType<game::PressDropPoint>();
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0]->dropMarker.Get(), marker);
    game::Crane* crane = game::Resource::Instance->Player()->currentCrane.Get();
    ASSERT_TRUE(crane);
    game::MagnetTrigger* magnet = crane->MagnetTrigger();
    auto lit = [&] {
        return marker->Lit() && marker->beam->activeSelf() &&
               marker->pointerRenderer->sharedMaterial() == marker->litMaterial;
    };
    EXPECT_FALSE(lit());
    EXPECT_FALSE(marker->beam->activeSelf());

    // A piece of the day hangs on the magnet.
    game::CollactableCube* piece = nullptr;
    for (auto* c : engine::World::Current().FindObjectsOfType<game::CollactableCube>())
        if (c->gameObject().layer() == game::CollactableCube::ActiveJunkLayer) piece = c;
    ASSERT_TRUE(piece);
    magnet->allCollectedItems.emplace_back(piece);
    crane->CraneModel()->AddNewItem(*piece);
    Frames(1);
    EXPECT_TRUE(lit());
    EXPECT_FALSE(marker->burst->isPlaying());

    // The armed drop point meets the magnet's touch.
    drops[0]->EnableCollider(true);
    drops[0]->transform().SetPosition(magnet->transform().parent()->position());
    Frames(3);
    EXPECT_TRUE(marker->burst->isPlaying()) << "a load dropped in";
    EXPECT_FALSE(lit());

    // The drop point armed again meeting an empty magnet makes no burst.
    marker->burst->Stop(true);
    drops[0]->transform().SetPosition(magnet->transform().parent()->position() +
                                      engine::Vec3{0.f, 40.f, 0.f});
    Frames(3);
    drops[0]->EnableCollider(true);
    drops[0]->transform().SetPosition(magnet->transform().parent()->position());
    Frames(3);
    EXPECT_FALSE(marker->burst->isPlaying());
}

}  // namespace
