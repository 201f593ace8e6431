// The edge arrow on the real content: hidden while a liftable piece is in view, otherwise on the
// screen's edge on the side of the nearest one.
#include <gtest/gtest.h>

#include "game/collection/CollactableCube.h"
#include "game/collection/CraneModel.h"
#include "game/collection/JunkSorter.h"
#include "game/ui/EdgeMarker.h"
#include "game/upgrades/upgrade_fixture.h"
#include "game/vehicles/Crane.h"
#include "game/vehicles/CraneController.h"
#include "game/vehicles/Player.h"

namespace {

using game::CollactableCube;

class EdgeMarkerTest : public gametest::UpgradeTest {
protected:
    game::EdgeMarker* Marker() const {
        return engine::World::Current().FindObjectOfType<game::EdgeMarker>(true);
    }
    game::Crane* Crane() const { return game::Resource::Instance->Player()->currentCrane.Get(); }
    engine::Vec2 At() const { return Marker()->GetComponent<engine::UIRect>()->anchoredPosition(); }
    bool Shown() const { return Marker()->image->enabled(); }
};

TEST_F(EdgeMarkerTest, PointsAlongTheEdgeToTheNearestPieceOutOfView) {
    Start(0, 0);
    Frames(1);
    ASSERT_TRUE(Marker());
    EXPECT_FALSE(Shown()) << "the first yard is full of junk in view";
    EXPECT_FALSE(Marker()->Target());

    // All but two liftable pieces gone; those two put out of view, one nearer the crane.
    std::vector<CollactableCube*> liftable;
    for (const auto& h : game::JunkSorter::Registered())
        if (CollactableCube* c = h.Get(); c && c->gameObject().activeInHierarchy() &&
                                          c->gameObject().layer() == CollactableCube::ActiveJunkLayer)
            liftable.push_back(c);
    ASSERT_GE(liftable.size(), 2u);
    for (size_t i = 2; i < liftable.size(); ++i) liftable[i]->gameObject().SetActive(false);
    CollactableCube* near = liftable[0];
    CollactableCube* far = liftable[1];
    engine::Vec3 crane = Crane()->CraneController()->transform().position();
    auto* panel = Marker()
                      ->GetComponent<engine::UIRect>()
                      ->transform()
                      .parent()
                      ->gameObject()
                      .GetComponent<engine::UIRect>();
    engine::Vec2 half = engine::Vec2{panel->width(), panel->height()} * 0.5f - engine::Vec2{Marker()->margin};

    struct Case {
        const char* side;
        engine::Vec3 offset;  // of the nearer piece from the crane
        bool horizontal;      // the edge it ends on: left/right, else bottom/top
        float sign;
    };
    const Case cases[] = {
        {"right", {40.f, 0.f, 0.f}, true, 1.f},
        {"left", {-40.f, 0.f, 0.f}, true, -1.f},
        {"behind the camera", {0.f, 0.f, -45.f}, false, -1.f},
        {"far ahead", {0.f, 0.f, 60.f}, false, 1.f},
    };
    far->transform().SetPosition(crane + engine::Vec3{0.f, 0.f, 200.f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        near->transform().SetPosition(crane + c.offset);
        Frames(1);
        ASSERT_TRUE(Shown());
        EXPECT_EQ(Marker()->Target(), near);
        engine::Vec2 at = At();
        if (c.horizontal)
            EXPECT_NEAR(at.x, c.sign * half.x, 0.5f) << at.y;
        else
            EXPECT_NEAR(at.y, c.sign * half.y, 0.5f) << at.x;
    }

    // Too heavy for what the load has left: the farther one is the nearest liftable, then none is.
    near->_weight = 10.f;
    far->_weight = 1.f;
    game::CraneModel* load = Crane()->CraneModel();
    load->activatedItemWeight = load->maxKgLimit - 5.f;
    Frames(1);
    EXPECT_EQ(Marker()->Target(), far);
    load->activatedItemWeight = load->maxKgLimit - 0.5f;
    Frames(1);
    EXPECT_FALSE(Shown()) << "nothing fits";
    load->activatedItemWeight = 0.f;

    near->transform().SetPosition(crane + engine::Vec3{2.f, 0.f, 2.f});
    Frames(1);
    EXPECT_FALSE(Shown()) << "a piece in view again";
    EXPECT_FALSE(Marker()->Target());
}

}  // namespace
