// The proving ground as the shipped content builds it: who drives when, and the ground the
// helicopter flies over.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/boot.h"
#include "content/proving/proving_data.h"
#include "engine/physics/physics.h"
#include "game/common/AdaptiveGraphics.h"
#include "game/common/FPS.h"
#include "game/common/GameCamera.h"
#include "game/common/Resource.h"
#include "game/content/content_copy_fixture.h"
#include "game/game_fixture.h"
#include "game/input/CarInputHandler.h"
#include "game/input/InputControl.h"
#include "game/vehicles/DiggerController.h"
#include "game/vehicles/HelicopterController.h"
#include "game/vehicles/HumanControl.h"

namespace {

class ProvingGroundTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        content::Load({FERROUS_CONTENT_DIR, ""});
        content::BuildProvingGround();
    }
    void TearDown() override {
        engine::Layers::Reset();
        GameTest::TearDown();
    }
    template <class T>
    T* Find(const char* name) {
        return engine::World::Current().Find(name)->GetComponent<T>();
    }
    std::vector<std::string> Subscribed() {
        std::vector<std::string> names;
        for (auto& h : game::Resource::Instance->InputControl()->inputHandlers)
            if (h) names.push_back(h->gameObject().name());
        return names;
    }
    std::string Followed() { return game::GameCamera::Instance->_follow->gameObject().name(); }
};

// The walking driver drives from the start; the digger takes over after 12 s; the helicopter
// starts then and takes over 12 s later. Each time the one before lets go of the input.
TEST_F(ProvingGroundTest, VehiclesTakeOverOneAfterAnotherTwelveSecondsApart) {
    auto* heli = Find<game::HelicopterController>("Helicopter");
    float parked = heli->transform().position().y;
    Frames(2);
    EXPECT_EQ(Subscribed(), std::vector<std::string>{"WalkingDriver"});
    EXPECT_EQ(Followed(), "WalkingDriver");
    Seconds(12.f);
    EXPECT_EQ(Subscribed(), std::vector<std::string>{"Digger"});
    EXPECT_EQ(Followed(), "Digger");
    EXPECT_TRUE(Find<game::HumanControl>("WalkingDriver")->gameObject().activeSelf()) << "left standing";
    Seconds(2.f);
    EXPECT_NEAR(heli->transform().position().y, 15.f, 0.01f)
        << "started with the digger's turn, up from " << parked;
    Seconds(10.5f);
    EXPECT_EQ(Subscribed(), std::vector<std::string>{"Helicopter"});
    EXPECT_EQ(Followed(), "Helicopter");
}

// With the shipped data a full drag carries the digger past the speed at which a release nods
// it forward: the brake tilt is something a player can see.
TEST_F(ProvingGroundTest, ReleasingTheDiggerFromAFullDragNodsIt) {
    auto* digger = Find<game::DiggerController>("Digger");
    Frames(2);
    Seconds(12.f);
    ASSERT_EQ(Subscribed(), std::vector<std::string>{"Digger"});
    game::CarInputHandler* handler = digger->inputHandler.Get();
    handler->OnMouseButtonDown({640.f, 300.f, 0.f});
    handler->OnMouseButtonHold({640.f, 600.f, 0.f});
    ASSERT_NEAR(engine::Magnitude(handler->_inputDelta), 1.f, 1e-3f) << "a full drag";
    Seconds(3.f);
    float speed = engine::Magnitude(digger->rBody->velocity());
    EXPECT_GE(speed, 5.5f) << "top speed at full drag";
    handler->OnMouseButtonUp();
    Seconds(0.5f);
    EXPECT_NEAR(digger->child->GetChild(0)->localEulerAngles().x, 5.f, 0.1f) << "nodded forward";
}

// From the helicopter's hover height the pit's floor is out of its ray's reach, and the rise
// stands above the ground.
TEST_F(ProvingGroundTest, PitIsOutOfTheHelicoptersReachAndTheRiseStandsUp) {
    const content::ProvingData& p = content::Proving();
    Frames(1);
    engine::LayerMask ground = engine::Layers::Bit(engine::Layers::kDefault);
    engine::Vec3 over = p.pitCenter + engine::Vec3{0.f, p.helicopter.height, 0.f};
    EXPECT_FALSE(engine::Physics::Raycast(over, {0.f, -1.f, 0.f}, 50.f, ground));
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(p.rise.center + engine::Vec3{0.f, 20.f, 0.f}, {0.f, -1.f, 0.f}, 50.f,
                                         ground, &hit));
    EXPECT_NEAR(hit.point.y, p.rise.size.y, 1e-3f);
}

// Asked for, the frame-rate readout shows over the proving ground too, and the graphics profiles
// adapt there as in the game.
class ProvingGroundReadoutTest : public gametest::GameTest {
protected:
    void TearDown() override {
        content::Load({FERROUS_CONTENT_DIR, ""});  // the readout is asked for per run
        engine::Layers::Reset();
        GameTest::TearDown();
    }
};

TEST_F(ProvingGroundReadoutTest, FpsIsShownAndGraphicsAdapt) {
    content::Load({FERROUS_CONTENT_DIR, "", /*showFps=*/true});
    content::BuildProvingGround();
    Frames(1);
    EXPECT_NE(engine::World::Current().FindObjectOfType<game::FPS>(true), nullptr);
    EXPECT_NE(engine::World::Current().FindObjectOfType<game::AdaptiveGraphics>(true), nullptr);
}

class ProvingDataTest : public gametest::ContentCopyTest {};

TEST_F(ProvingDataTest, BrokenFieldsNameTheFileAndTheField) {
    struct Case {
        const char* from;
        const char* to;
        const char* field;
    };
    const Case cases[] = {
        {"\"digLayer\": \"NoCollision\"", "\"digLayer\": \"Mud\"", "digger.digLayer"},
        {"\"id\": \"proving_dig_b\"", "\"id\": \"proving_dig_a\"", "tileGroups[1].id"},
        {"\"crane\": 1", "\"crane\": 9", "parkedCrane.crane"},
        {"\"joint\": \"head\"", "\"joint\": \"tail\"", "joint"},
        {"\"layer\": \"NoCollision\"", "\"layer\": \"Default\"", "helicopter.layer"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.field);
        SetUp();
        Edit("proving.json", k.from, k.to);
        try {
            content::Load({dir.string(), ""});
            ADD_FAILURE() << "loaded";
        } catch (const content::ContentError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("proving.json"), std::string::npos) << what;
            EXPECT_NE(what.find(k.field), std::string::npos) << what;
        }
        engine::Layers::Reset();
    }
}

}  // namespace
