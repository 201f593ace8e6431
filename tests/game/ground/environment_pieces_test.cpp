// The small pieces that dress a location: items along a curve, the weather that follows the camera,
// the area outline test and the unlock marker.
#include <gtest/gtest.h>

#include "engine/core/curve.h"
#include "game/common/GameCamera.h"
#include "game/game_fixture.h"
#include "game/ground/CurvedItems.h"
#include "game/ground/Destroy.h"
#include "game/ground/RandomRot.h"
#include "game/ground/SpawnArea.h"
#include "game/ground/UnlockedIndicator.h"
#include "game/ground/WeatherParticle.h"

using engine::Vec3;

namespace {

class EnvironmentPiecesTest : public gametest::GameTest {};

// The curve is 12 units long and both ends get an item, so four items stand 12 / 3 = 4 apart. A
// count of one puts the item at the start, and a count of zero leaves just the hidden template.
TEST_F(EnvironmentPiecesTest, CurvedItemsStandEvenlyFromTheStartOfTheCurveToItsEnd) {
    struct Case {
        int count;
        std::vector<float> xs;
    };
    for (const Case& c :
         {Case{0, {}}, Case{1, {0.f}}, Case{2, {0.f, 12.f}}, Case{4, {0.f, 4.f, 8.f, 12.f}}}) {
        SCOPED_TRACE(c.count);
        engine::World w;
        engine::GameObject* row = nullptr;
        engine::GameObject* lamp = nullptr;
        {
            // The scope closes before the first frame, with the template and the count already set
            // on the component.
            engine::BuildScope scope;
            row = engine::CreateObject("Row");
            // The curve's own points have z 0, so copies found at world z 5 show that they follow
            // the row's placement.
            row->transform().SetPosition({0.f, 0.f, 5.f});
            row->AddComponent<engine::Curve>(std::vector<Vec3>{{0, 0, 0}, {6, 0, 0}, {12, 0, 0}});
            lamp = engine::CreateObject("Lamp", &row->transform());
            auto* items = row->AddComponent<game::CurvedItems>();
            items->itemTemplate = lamp;
            items->itemCount = c.count;
        }
        Frames(1);
        EXPECT_FALSE(lamp->activeSelf()) << "the template is hidden";
        std::vector<float> xs;
        for (engine::Transform* child : row->transform().children()) {
            // The template is itself a child of the row and must not be counted among the copies.
            if (&child->gameObject() == lamp) continue;
            xs.push_back(child->position().x);
            EXPECT_NEAR(child->position().z, 5.f, 1e-3f);
        }
        ASSERT_EQ(xs.size(), c.xs.size());
        for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 0.05f);
    }
}

TEST_F(EnvironmentPiecesTest, WeatherKeepsItsPlacementAsOffsetAndStaysWhenTheFollowedObjectGoes) {
    engine::GameObject* rig = engine::CreateObject("Rig");
    rig->transform().SetPosition({10.f, 0.f, 0.f});
    engine::GameObject* snow = engine::CreateObject("Snow");
    // This placement becomes the offset from the rig: (10, 0, 0) + (0, 14, 6) gives (10, 14, 6)
    // after one frame.
    snow->transform().SetPosition({0.f, 14.f, 6.f});
    auto* weather = snow->AddComponent<game::WeatherParticle>();
    weather->SetFollowTransform(&rig->transform());
    Frames(1);
    EXPECT_EQ(snow->transform().position(), (Vec3{10.f, 14.f, 6.f}));
    rig->transform().SetPosition({-4.f, 2.f, 3.f});
    // The quarter turn tells a world-axis offset from a rig-local one: unturned it lands at (-4,
    // 16, 9), while an offset turning with the rig would land at (2, 16, 3).
    rig->transform().SetEulerAngles({0.f, 90.f, 0.f});
    Frames(1);
    EXPECT_EQ(snow->transform().position(), (Vec3{-4.f, 16.f, 9.f})) << "moves with the rig, does not turn";
    engine::Destroy(rig);
    Frames(2);
    EXPECT_EQ(snow->transform().position(), (Vec3{-4.f, 16.f, 9.f}));
}

TEST_F(EnvironmentPiecesTest, PointInPolygonUsesTheEvenOddRule) {
    // A U shape open towards +z: its notch is outside.
    const std::vector<Vec3> u = {{0, 0, 0}, {6, 0, 0}, {6, 0, 6}, {4, 0, 6},
                                 {4, 0, 2}, {2, 0, 2}, {2, 0, 6}, {0, 0, 6}};
    struct Case {
        Vec3 p;
        bool inside;
    };
    // Counting edges crossed towards +x: from (1, 1) it is one, at x 6, so inside; from (3, 4) it
    // is two, at x 4 and x 6, so outside. The point with y 9 shows that height is ignored, and (1,
    // 2) lies level with the floor of the notch, where the line also meets two corners.
    for (Case c :
         {Case{{1, 0, 1}, true}, Case{{3, 0, 1}, true}, Case{{3, 0, 4}, false}, Case{{5, 9, 5}, true},
          Case{{-1, 0, 3}, false}, Case{{7, 0, 3}, false}, Case{{3, 0, -1}, false}, Case{{1, 0, 2}, true}}) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.z);
        EXPECT_EQ(game::SpawnArea::IsPointInPolygon(c.p, u), c.inside);
    }
    // An outline without points contains nothing, not even the origin.
    EXPECT_FALSE(game::SpawnArea::IsPointInPolygon({0, 0, 0}, {}));
}

TEST_F(EnvironmentPiecesTest, SmallAidsDoWhatTheySay) {
    engine::GameObject* obj = engine::CreateObject("Prop");
    obj->transform().SetLocalEulerAngles({10.f, 0.f, 0.f});
    auto* rot = obj->AddComponent<game::RandomRot>();
    // The turn is random, so it is drawn repeatedly; each draw must stay within a quarter turn
    // either way and leave the pitch alone.
    for (int i = 0; i < 20; ++i) {
        rot->OnValidate();
        // DeltaAngle from 0 makes the turn signed, so that 270 reads as -90 and one limit serves
        // both directions.
        float yaw = engine::DeltaAngle(0.f, obj->transform().localEulerAngles().y);
        EXPECT_LE(std::fabs(yaw), 90.01f);
        EXPECT_NEAR(obj->transform().localEulerAngles().x, 10.f, 1e-3f) << "pitch kept";
    }
    auto* area = obj->AddComponent<game::SpawnArea>();
    area->spawnPoints = {{1, 0, 1}};
    auto points = area->GetSpawnPoints();
    points.push_back({});
    EXPECT_EQ(area->spawnPoints.size(), 1u) << "a copy is handed out";

    // The handle reads as empty once the object is gone, whereas `obj` would dangle, so the result
    // is checked through the handle.
    engine::Handle<engine::GameObject> handle(obj);
    obj->AddComponent<game::Destroy>()->DestroyThis();
    Frames(1);
    EXPECT_FALSE(handle);
}

TEST_F(EnvironmentPiecesTest, UnlockedIndicatorShowsOnlyForItsDayAndFacesAwayFromTheCamera) {
    engine::GameObject* rig = engine::CreateObject("Rig");
    rig->AddComponent<game::GameCamera>();
    rig->transform().SetPosition({0.f, 20.f, -10.f});
    engine::GameObject* marker = engine::CreateObject("Marker");
    marker->transform().SetPosition({10.f, 3.f, -10.f});
    auto* indicator = marker->AddComponent<game::UnlockedIndicator>();
    indicator->_day = 2;
    // Hidden first, so that the Show(1) below has an inactive marker to leave alone; Show(0) later
    // checks the same for an active one.
    indicator->Hide();
    indicator->Show(1);
    EXPECT_FALSE(marker->activeSelf());
    indicator->Show(2);
    EXPECT_TRUE(marker->activeSelf());
    indicator->Show(0);
    EXPECT_TRUE(marker->activeSelf()) << "another day leaves it as it is";
    Frames(1);
    // The marker is 10 units along x from the camera and 17 below it. With the height difference
    // dropped, the direction away from the camera is (1, 0, 0).
    Vec3 f = marker->transform().forward();
    EXPECT_NEAR(f.x, 1.f, 1e-4f);
    EXPECT_NEAR(f.y, 0.f, 1e-4f) << "stays upright";
}

}  // namespace
