// The shipped arrow: its data, its mesh, and its place in the main scene beside the player.
#include <gtest/gtest.h>

#include <string>

#include "content/arrow/arrow_part.h"
#include "content/boot.h"
#include "engine/physics/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"
#include "game/common/Resource.h"
#include "game/content/content_copy_fixture.h"
#include "game/game_fixture.h"
#include "game/production/Shredder.h"
#include "game/progression/LevelController.h"
#include "game/progression/LocationSettings.h"
#include "game/vehicles/ArrowIndicator.h"
#include "game/vehicles/Player.h"

using engine::Vec3;

namespace {

// The arrow points along +z from its node, as long as shaft and head and as wide as the head.
TEST(ArrowContentTest, MeshIsAFlatArrowAlongZ) {
    content::ArrowData d = content::LoadArrowData(FERROUS_CONTENT_DIR);
    engine::Bounds b = content::BuildArrowMesh(d)->bounds();
    Vec3 min = b.center - b.extents, max = b.center + b.extents;
    EXPECT_NEAR(min.z, 0.f, 1e-4f);
    // The y of shaft and head is their length along the arrow, while the x of the head is its
    // width.
    EXPECT_NEAR(max.z, d.shaft.y + d.head.y, 1e-4f);
    EXPECT_NEAR(max.x - min.x, d.head.x, 1e-4f);
    EXPECT_NEAR(max.y - min.y, d.thickness, 1e-4f);
}

class ShippedArrowTest : public gametest::GameTest {
protected:
    void TearDown() override {
        // Layer settings are static, so they are put back for the tests that follow.
        engine::Layers::Reset();
        GameTest::TearDown();
    }
};

TEST_F(ShippedArrowTest, PlayerPointsTheArrowFromItsCraneAtTheStation) {
    content::Load({FERROUS_CONTENT_DIR, ""});
    content::BuildMainScene();
    // Lets the scene start up before the player and its arrow are read.
    Frames(200);
    game::Player* player = game::Resource::Instance->Player();
    ASSERT_TRUE(player->arrowIndicator);
    game::ArrowIndicator* arrow = player->arrowIndicator.Get();
    EXPECT_FALSE(arrow->_meshRenderer->enabled()) << "hidden until asked";
    auto* settings = game::LevelController::Instance->LocationSettings();
    ASSERT_TRUE(settings && settings->Shredder());
    engine::Transform* station = &settings->Shredder()->transform();

    engine::Transform* crane;
    {
        engine::BuildScope scope;
        crane = &engine::CreateObject("Crane")->transform();
    }
    // The direction from this point to the station is +x, which the last check relies on. In the
    // shipped file distanceRange ends at 24, so 30 m is past the far end and the scale must sit at
    // scaleRange.x, which is 1.6.
    crane->SetPosition(station->position() + Vec3{-30.f, 0.f, 0.f});
    // Following a bare object instead of the player's own crane keeps distance and direction
    // known.
    arrow->SetToFollow(crane);
    // White is passed here, yet the checks below expect the colour from the arrow's data on both
    // the mesh and the outline.
    player->ArrowPointTo(0, station, engine::Color::White());
    // Time for the arrow to appear, turn and reach its scale.
    Frames(60);

    const content::ArrowData& d = content::Arrow();
    EXPECT_EQ(arrow->_meshRenderer->sharedMaterial()->color(), d.indicatorColor);
    EXPECT_EQ(arrow->_arrowOutline->OutlineColor(), d.indicatorColor);
    EXPECT_TRUE(arrow->_meshRenderer->enabled());
    EXPECT_NEAR(arrow->_arrowTransform->localScale().x, d.scaleRange.x, 1e-3f) << "far: full size";
    // Both vectors have length one, so a distance of zero means the same direction.
    EXPECT_NEAR(glm::distance(arrow->transform().forward(), Vec3(1.f, 0.f, 0.f)), 0.f, 1e-4f);
}

using BrokenArrowContentTest = gametest::ContentCopyTest;

TEST_F(BrokenArrowContentTest, ErrorsNameTheFileAndTheField) {
    struct Case {
        const char* from;
        const char* to;
        const char* expected;
    };
    // Each edit breaks one rule. The near distance must be below the far one, so equal ends are
    // refused, and it may not be negative; a scale of zero is refused as well, and a colour name
    // is no substitute for a hex value.
    const Case cases[] = {
        {"\"distanceRange\": [4, 24]", "\"distanceRange\": [24, 24]", "distanceRange: expected [near, far]"},
        {"\"distanceRange\": [4, 24]", "\"distanceRange\": [-1, 24]", "distanceRange: expected [near, far]"},
        {"\"scaleRange\": [1.6, 1.0]", "\"scaleRange\": [1.6, 0]", "scaleRange: expected two positive"},
        {"\"width\": 0.09", "\"width\": -0.09", "outline.width"},
        {"\"indicatorColor\": \"#38d4ff\"", "\"indicatorColor\": \"gold\"",
         "indicatorColor: expected a colour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Makes a fresh copy for each case; otherwise the damage of earlier cases would still be
        // in arrow.json and could be reported instead.
        SetUp();
        Edit("arrow.json", c.from, c.to);
        try {
            content::LoadArrowData(dir.string());
            // Reached only when the damaged file was accepted.
            ADD_FAILURE() << "loaded";
        } catch (const content::ContentError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("arrow.json"), std::string::npos) << what;
            // Only parts of the message are compared, so the expected texts stop where the wording
            // no longer matters.
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
        }
    }
}

}  // namespace
