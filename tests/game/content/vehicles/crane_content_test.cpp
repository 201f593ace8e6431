/*
 * Builds each crane from the content directory and checks its parts, its unloading at every
 * location's station and the swing of its magnet, then checks that broken crane data is refused by
 * field name. The fixture installs production and crane data and registers the templates that the
 * tests instantiate by index. The driving tests pass a direction to the controller before every
 * frame, read positions back after it, and destroy each crane before the next is spawned. The last
 * test only loads edited copies and drives nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/base/content_error.h"
#include "content/flow/flow_data.h"
#include "content/production/production_data.h"
#include "content/production/production_looks.h"
#include "content/production/production_part.h"
#include "content/vehicles/crane_data.h"
#include "content/vehicles/vehicles_part.h"
#include "engine/core/template.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "game/collection/junk_fixture.h"
#include "game/content/content_copy_fixture.h"
#include "game/production/PressDropPoint.h"
#include "game/progression/LocationSettings.h"
#include "game/vehicles/Crane.h"
#include "game/vehicles/CraneController.h"

using engine::Vec3;
using WheelBase = game::VehicleController::WheelBase;

namespace {

// The shipped cranes with the shipped production content and a location's shredder station.
class ShippedCranesTest : public gametest::JunkTest {
protected:
    // The order matters: production data is loaded against the flow's locations, and the crane
    // templates are registered from the cranes set just before, ready for Spawn to look up by
    // name.
    void SetUp() override {
        JunkTest::SetUp();
        flow = content::LoadFlowData(FERROUS_CONTENT_DIR);
        content::SetProduction(content::LoadProductionData(FERROUS_CONTENT_DIR, flow.locations));
        content::ResetLooks();
        content::ApplyProductionLayers();
        content::SetCranes(content::LoadCraneData(FERROUS_CONTENT_DIR));
        content::RegisterCraneTemplates();
    }

    // `index` counts in content::Cranes().cranes. The crane starts unrotated wherever it is
    // placed, so a drive may have to begin with a turn.
    game::Crane* Spawn(size_t index, Vec3 at) {
        engine::BuildScope scope;
        return engine::Template::Named(content::CraneTemplateName(index))
            .Instantiate(at, engine::kIdentity)
            ->GetComponent<game::Crane>();
    }

    // Kept for the whole test, since a location's build holds a pointer into `locations`.
    content::FlowData flow;
};

TEST_F(ShippedCranesTest, ThreeCranesOnWheelsAndTracksWithEveryPart) {
    const auto& cranes = content::Cranes().cranes;
    ASSERT_GE(cranes.size(), 3u);
    // Collected over all cranes: a single crane needs only one wheel base, but the set must offer
    // both.
    bool wheels = false, tracks = false;
    for (size_t i = 0; i < cranes.size(); ++i) {
        SCOPED_TRACE(cranes[i].name);
        wheels |= cranes[i].wheelBase == WheelBase::wheels;
        tracks |= cranes[i].wheelBase == WheelBase::caterpillar;
        game::Crane* crane = Spawn(i, {30.f * float(i), 0.f, 50.f});
        // Stops the test here on a missing part, because the checks below dereference these
        // pointers.
        ASSERT_TRUE(crane->CraneController() && crane->CraneModel() && crane->MagnetTrigger() &&
                    crane->InputHandler());
        game::CraneController* c = crane->CraneController();
        EXPECT_TRUE(c->gameObject().CompareTag("Player"));
        EXPECT_TRUE(c->rBody && c->trChild && c->craneBody && c->magnetTransform);
        EXPECT_EQ(c->moveSpeed, cranes[i].moveSpeed);
        if (c->wheelBase == WheelBase::wheels) {
            EXPECT_TRUE(c->wheelF1 && c->wheelF2 && c->wheelVisauls.size() >= 4);
        }
        if (c->wheelBase == WheelBase::caterpillar) {
            EXPECT_TRUE(c->wheelMaterial);
        }
        EXPECT_TRUE(crane->CraneModel()->_greenMaterial) << "bar materials come from the Resource";
    }
    EXPECT_TRUE(wheels && tracks);
    const auto& start = content::Cranes().startMagnet;
    EXPECT_EQ(start.CraneID(), 0);
}

// Every shipped crane driven at every location's station from each side it can come from, always
// steering at the press: the machine and the belt stop its body, it slides along them, and its magnet,
// swung over the press, touches the drop point, which unloads it. The body never stands inside either.
TEST_F(ShippedCranesTest, EveryCraneUnloadsAtEveryStationFromEverySideAndStaysOutsideIt) {
    struct Approach {
        const char* side;
        Vec3 from;  // in the station's frame; the press at the origin, its mouth towards -z
    };
    const Approach approaches[] = {
        {"front", {0.f, 0.f, -14.f}},     {"front, off the centre line", {0.8f, 0.f, -14.f}},
        {"left", {-12.f, 0.f, 0.5f}},     {"back", {0.3f, 0.f, 10.f}},
        {"belt side", {4.2f, 0.f, -7.f}}, {"behind the belt", {4.2f, 0.f, 6.f}},
    };
    for (size_t loc = 0; loc < flow.locations.size(); ++loc) {
        content::LocationSceneBuild build;
        build.location = &flow.locations[loc];
        game::PressDropPoint* drop = nullptr;
        engine::Transform* station = nullptr;
        std::vector<const engine::Collider*> solids;
        {
            engine::BuildScope scope;
            build.root = engine::CreateObject("Location");
            // Stations of earlier locations are not destroyed, so each root stands 200 m further
            // on: the third is at z = 400, out of reach of cranes at the others.
            build.root->transform().SetPosition({0.f, 0.f, 200.f * float(loc)});
            build.settings = build.root->AddComponent<game::LocationSettings>();
            content::BuildShredderStation(build);
            drop = build.root->GetComponentInChildren<game::PressDropPoint>(true);
            station = build.root->transform().Find("ShredderStation");
        }
        ASSERT_TRUE(station);
        Frames(2);  // the shredder's first frame takes its unloading walls down
        // Gathered only after the frames above, so walls already taken down are left out. Triggers
        // are skipped because they stop nothing; the drop point may overlap the crane without
        // counting as a collision.
        for (auto* c : station->gameObject().GetComponentsInChildren<engine::Collider>())
            if (c->enabled() && !c->isTrigger() && c->gameObject().layer() == engine::Layers::kDefault)
                solids.push_back(c);
        ASSERT_EQ(solids.size(), 2u) << "the machine and the belt";
        Vec3 press = station->position();
        for (size_t i = 0; i < content::Cranes().cranes.size(); ++i)
            for (const Approach& a : approaches) {
                SCOPED_TRACE(flow.locations[loc].key + " crane " + std::to_string(i) + " from the " + a.side);
                game::Crane* crane = Spawn(i, station->TransformPoint(a.from));
                game::CraneController* c = crane->CraneController();
                auto* body = c->GetComponent<engine::BoxCollider>();
                // Clears the magnet remembered from the previous run, so that a touch seen below
                // belongs to this crane.
                drop->magnetTrigger.Reset();
                Frames(2);
                int reachedAt = -1;
                float deepest = 0.f;
                // Gives a crane 900 frames to reach the drop point, then keeps it pushing for a
                // while, since it could still be forced into the machine after unloading. If the
                // touch comes at frame 200, the last frame driven is 259.
                for (int f = 0; f < 900 && (reachedAt < 0 || f < reachedAt + 60); ++f) {
                    // The direction is worked out anew each frame, as sliding along the station
                    // shifts the crane. Height is dropped before normalizing, so the input keeps a
                    // length of 0.5 at any distance.
                    Vec3 to = press - c->transform().position();
                    to.y = 0.f;
                    c->UpdateState(engine::Normalized(to) * 0.5f);
                    Frames(1);
                    if (reachedAt < 0 && drop->magnetTrigger.Get() == crane->MagnetTrigger()) reachedAt = f;
                    // How far the body has pushed into the station: the largest shrink of its box
                    // that still meets a solid.
                    Vec3 half = body->size() * 0.5f;
                    Vec3 centre = c->transform().TransformPoint(body->center());
                    // Each inset is taken off every half extent. If the boxes shrunk by 0.05 and
                    // 0.15 still meet a solid but the one shrunk by 0.3 does not, `deepest` is
                    // 0.15. Contact shallower than 0.05 is tolerated, as resting against a wall
                    // may overlap slightly.
                    for (float inset : {0.05f, 0.15f, 0.3f}) {
                        auto hits =
                            engine::Physics::OverlapBox(centre, half - inset, c->transform().rotation(),
                                                        engine::Layers::Bit(engine::Layers::kDefault), false);
                        // The query can also return other colliders on the default layer, so only
                        // hits on the machine or the belt count.
                        bool inside = std::any_of(hits.begin(), hits.end(), [&](engine::Collider* h) {
                            return std::find(solids.begin(), solids.end(), h) != solids.end();
                        });
                        if (inside) deepest = std::max(deepest, inset);
                    }
                }
                // Turned back into the station's frame, so a failure message can be compared
                // directly with the `from` points above.
                Vec3 endAt = station->InverseTransformPoint(c->transform().position());
                EXPECT_GE(reachedAt, 0)
                    << "never unloaded; the crane stands at " << endAt.x << ", " << endAt.z << " heading "
                    << c->transform().forward().x << ", " << c->transform().forward().z;
                EXPECT_TRUE(c->pressTriggered);
                // An exact comparison works here: `deepest` is either its initial zero or one of
                // the three insets.
                EXPECT_EQ(deepest, 0.f) << "the body pushed " << deepest << " m into the station";
                // The next crane may start from this same point, so the old one is removed and
                // frames are run before it is spawned.
                engine::Destroy(&crane->gameObject());
                Frames(2);
            }
    }
}

// The magnet trails backwards when the crane speeds up and swings outwards in a turn.
TEST_F(ShippedCranesTest, TheMagnetTrailsAndSwingsOutwards) {
    for (size_t i = 0; i < content::Cranes().cranes.size(); ++i) {
        SCOPED_TRACE(i);
        game::Crane* crane = Spawn(i, {0.f, 0.f, -40.f});
        game::CraneController* c = crane->CraneController();
        Frames(2);
        // The offset from the arm to the magnet in the crane's own axes, so driving and turning do
        // not change it by themselves: a smaller z is further back, a smaller x further left.
        auto hang = [&] {
            engine::Transform& arm = *c->magnetTransform->parent()->parent();
            return c->transform().InverseTransformDirection(crane->MagnetTrigger()->transform().position() -
                                                            arm.position());
        };
        // Taken before any input. Later offsets are compared with it because the cranes' arms may
        // differ in size.
        Vec3 rest = hang();
        for (int f = 0; f < 90; ++f) {
            c->UpdateState({0.f, 0.f, 1.f});
            Frames(1);
        }
        // Without real speed the swing checks would say little, so a slow crane ends the test
        // here.
        ASSERT_GE(engine::Magnitude(c->rBody->velocity()), 5.f);
        EXPECT_LT(hang().z, rest.z - 0.2f) << "trails";
        for (int f = 0; f < 30; ++f) {
            // The target is always 30 degrees to the right of the current heading, so the crane
            // never lines up with it and keeps turning through all 30 frames.
            c->UpdateState(engine::AngleAxis(30.f, engine::vec3::up) * c->transform().forward());
            Frames(1);
        }
        EXPECT_LT(hang().x, rest.x - 0.2f) << "a right turn swings it left";
        engine::Destroy(&crane->gameObject());
        Frames(1);
    }
}

using BrokenCraneContentTest = gametest::ContentCopyTest;

TEST_F(BrokenCraneContentTest, ErrorsNameTheFileAndTheField) {
    struct Case {
        const char* from;
        const char* to;
        const char* expected;
    };
    // Each edit breaks one rule, and the expected text gives the exact place. In the last, the
    // first curve point moves to 0.5 while the second stays at 0.35, so the points no longer
    // ascend and the error names index 1.
    const Case cases[] = {
        {"\"wheelBase\": \"wheels\"", "\"wheelBase\": \"legs\"", "cranes[0].wheelBase"},
        {"\"craneID\": 0", "\"craneID\": 3", "startUpgrade.craneID"},
        {"\"chassis\": [1.8, 0.7, 3.0]", "\"chassis\": [1.8, 0, 3.0]", "cranes[0].chassis"},
        {"[[0, 0], [0.35, 0.7]", "[[0.5, 0], [0.35, 0.7]", "cranes[0].driftCurve[1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Every case edits cranes.json, so the set-up is repeated to keep one case's edit from
        // answering for the next.
        SetUp();
        Edit("cranes.json", c.from, c.to);
        try {
            content::LoadCraneData(dir.string());
            // Reached only if the load accepts the broken file. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const content::ContentError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("cranes.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
        }
    }
}

}  // namespace
