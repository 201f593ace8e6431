#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/template.h"
#include "game/collection/junk_fixture.h"
#include "game/common/GameCamera.h"
#include "game/common/LevelProgress.h"
#include "game/input/CarInputHandler.h"
#include "game/input/HumanInputHandler.h"
#include "game/input/InputControl.h"
#include "game/vehicles/Crane.h"
#include "game/vehicles/CraneController.h"
#include "game/vehicles/HumanControl.h"
#include "game/vehicles/VehicleSelecter.h"

using engine::Vec3;
using game::CollactableCube;

namespace {

// Two crane models of the player, a dispatcher, the game camera and a spawn point at (2, 0, -3).
class PlayerTest : public gametest::JunkTest {
protected:
    void SetUp() override {
        JunkTest::SetUp();
        for (const char* name : {"TestCraneA", "TestCraneB"})
            engine::Template::Register(name, [name] { return BuildCrane(name); });
        engine::BuildScope scope;
        input = engine::CreateObject("InputControl")->AddComponent<game::InputControl>();
        resource->inputControl = input;
        engine::GameObject* rig = engine::CreateObject("CameraRig");
        gameCamera = rig->AddComponent<game::GameCamera>();
        engine::GameObject* spawn = engine::CreateObject("Spawn", &player->transform());
        spawn->transform().SetPosition({2.f, 0.f, -3.f});
        player->spawnPoint = &spawn->transform();
        player->cranePrefabs = {engine::Template::Named("TestCraneA"), engine::Template::Named("TestCraneB")};
        magnets[0].craneID = 0;
        magnets[0].magnetRadius = 1.5f;
        magnets[1].craneID = 0;
        magnets[1].magnetRadius = 2.5f;
        magnets[2].craneID = 1;
        magnets[2].magnetRadius = 3.5f;
        cranes[0].kgLimit = 30.f;
        cranes[1].kgLimit = 40.f;
        cranes[2].kgLimit = 60.f;
    }

    // Root with the crane, the driven body, and the magnet 4 m ahead of it.
    static engine::GameObject* BuildCrane(const char* name) {
        engine::GameObject* root = engine::CreateObject(name);
        auto* crane = root->AddComponent<game::Crane>();
        engine::GameObject* vehicle = engine::CreateObject("Vehicle", &root->transform());
        vehicle->SetTag("Player");
        auto* body = vehicle->AddComponent<engine::RigidBody>();
        body->SetUseGravity(false);
        auto* handler = vehicle->AddComponent<game::CarInputHandler>();
        auto* controller = vehicle->AddComponent<game::CraneController>();
        controller->rBody = body;
        controller->inputHandler = handler;
        controller->moveSpeed = 50.f;
        engine::GameObject* magnetObj = engine::CreateObject("Magnet", &vehicle->transform());
        magnetObj->SetLayer(gametest::kMagnetLayer);
        magnetObj->transform().SetLocalPosition({0.f, 0.f, 4.f});
        auto* box = magnetObj->AddComponent<engine::BoxCollider>(Vec3{2.f}, Vec3{0.f}, true);
        auto* magnet = magnetObj->AddComponent<game::MagnetTrigger>();
        magnet->magnetCollider = box;
        auto* model = vehicle->AddComponent<game::CraneModel>();
        magnet->craneModel = model;
        crane->magnetTrigger = magnet;
        crane->craneModel = model;
        crane->craneController = controller;
        crane->inputHandler = handler;
        return root;
    }

    // A 2 kg piece put on the first model's magnet and sorted into its load.
    CollactableCube* PieceOnTheFirstMagnet(int id) {
        player->Upgrade(&magnets[0], &cranes[0]);
        Frames(1);
        CollactableCube* piece =
            Junk(2.f, 1, id, player->currentCrane->MagnetTrigger()->transform().position());
        Frames(1);
        game::JunkSorter::Sort();
        game::JunkSorter::OnUpgrade(10);
        return piece;
    }

    int Subscriptions(game::InputHandler* h) const {
        return int(std::count_if(input->inputHandlers.begin(), input->inputHandlers.end(),
                                 [h](auto& x) { return x == h; }));
    }
    engine::Transform& Body() const { return player->currentCrane->CraneController()->transform(); }

    game::InputControl* input = nullptr;
    game::GameCamera* gameCamera = nullptr;
    game::MagnetUpgrade magnets[3];
    game::CraneUpgrade cranes[3];
};

// The first upgrade after a load spawns its crane at the spawn point, drivable, followed, upgraded.
TEST_F(PlayerTest, FirstUpgradeSpawnsTheLevelsCraneAtTheSpawnPoint) {
    player->Upgrade(&magnets[0], &cranes[0]);
    ASSERT_TRUE(player->currentCrane);
    EXPECT_EQ(player->_currentCraneIndex, 0);
    EXPECT_EQ(player->currentCrane->gameObject().name(), "TestCraneA(Clone)");
    EXPECT_EQ(player->currentCrane->transform().parent(), &player->transform());
    EXPECT_EQ(Body().position(), (Vec3{2.f, 0.f, -3.f}));
    EXPECT_EQ(Subscriptions(player->currentCrane->InputHandler()), 1);
    EXPECT_EQ(gameCamera->_follow.Get(), &Body());
    EXPECT_EQ(player->arrowIndicator->_follow.Get(), &Body());
    EXPECT_FLOAT_EQ(player->currentCrane->MagnetTrigger()->_overlapRadius, 1.5f);
    EXPECT_FLOAT_EQ(player->currentCrane->CraneModel()->maxKgLimit, 30.f);
}

// The same crane id keeps the model and its spawn-time radius and limit; only the shake plays.
TEST_F(PlayerTest, SameCraneIdKeepsTheModelAndShakesIt) {
    player->Upgrade(&magnets[0], &cranes[0]);
    game::Crane* first = player->currentCrane.Get();
    Seconds(1.f);
    player->Upgrade(&magnets[1], &cranes[1]);
    EXPECT_EQ(player->currentCrane.Get(), first);
    EXPECT_FLOAT_EQ(first->MagnetTrigger()->_overlapRadius, 1.5f);
    EXPECT_FLOAT_EQ(first->CraneModel()->maxKgLimit, 30.f);
    Seconds(0.1f);
    EXPECT_NE(Body().localScale(), Vec3{1.f}) << "shaking";
    Seconds(0.5f);
    EXPECT_EQ(Body().localScale(), Vec3{1.f});
}

// A new crane id swaps the model where the old one stood, facing the same way; what the old magnet
// held goes back on the ground beside the new crane, collectable again and still counted for the day.
TEST_F(PlayerTest, NewCraneIdSwapsInPlaceAndReturnsTheLoadToTheYard) {
    player->Upgrade(&magnets[0], &cranes[0]);
    game::Crane* old = player->currentCrane.Get();
    engine::Handle<game::Crane> oldHandle(old);
    Body().SetPositionAndRotation({5.f, 0.f, 1.f}, engine::Euler(0.f, 40.f, 0.f));
    Frames(1);
    Vec3 magnetAt = old->MagnetTrigger()->transform().position();
    std::vector<CollactableCube*> pieces = {Junk(3.f, 1, 501, magnetAt + Vec3{0.3f, 0.f, 0.f}),
                                            Junk(4.f, 1, 502, magnetAt - Vec3{0.3f, 0.f, 0.f})};
    Frames(1);
    game::JunkSorter::Sort();
    game::JunkSorter::OnUpgrade(10);
    Frames(3);
    ASSERT_TRUE(pieces[0]->PreperedToCollect());
    Seconds(0.3f);
    ASSERT_FLOAT_EQ(old->CraneModel()->currentWeight, 7.f);
    float registered = game::LevelProgress::Progress();

    player->Upgrade(&magnets[2], &cranes[2]);
    game::Crane* swapped = player->currentCrane.Get();
    ASSERT_TRUE(swapped);
    ASSERT_NE(swapped, old);
    EXPECT_EQ(swapped->gameObject().name(), "TestCraneB(Clone)");
    EXPECT_NEAR(engine::Distance(Body().position(), {5.f, 0.f, 1.f}), 0.f, 1e-4f);
    EXPECT_LT(engine::Angle(Body().rotation(), engine::Euler(0.f, 40.f, 0.f)), 0.01f);
    EXPECT_FLOAT_EQ(swapped->CraneModel()->currentWeight, 0.f);
    EXPECT_FLOAT_EQ(swapped->MagnetTrigger()->_overlapRadius, 3.5f);
    EXPECT_EQ(Subscriptions(swapped->InputHandler()), 1);
    Frames(1);
    EXPECT_FALSE(oldHandle);
    EXPECT_EQ(input->inputHandlers.size(), 1u);
    for (CollactableCube* piece : pieces) {
        EXPECT_FALSE(piece->Collected());
        EXPECT_FALSE(piece->PreperedToCollect());
        EXPECT_EQ(piece->gameObject().layer(), CollactableCube::ActiveJunkLayer);
        EXPECT_EQ(piece->transform().position().y, 0.f);
        EXPECT_NEAR(engine::Distance(piece->transform().position(), Body().position()), 3.f, 1e-3f);
    }
    EXPECT_FLOAT_EQ(game::LevelProgress::Progress(), registered);

    // The new magnet picks them up again.
    for (CollactableCube* piece : pieces) {
        Body().SetPosition(piece->transform().position() - Body().forward() * 4.f);
        Frames(3);
    }
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(swapped->CraneModel()->currentWeight, 7.f);
}

// A piece still being pulled when the model changes lands beside the new crane too.
TEST_F(PlayerTest, APieceInFlightDuringASwapStaysInTheYard) {
    CollactableCube* piece = PieceOnTheFirstMagnet(503);
    Frames(3);
    ASSERT_TRUE(piece->PreperedToCollect());
    player->Upgrade(&magnets[2], &cranes[2]);
    Vec3 laid = piece->transform().position();
    Seconds(0.5f);
    EXPECT_FALSE(piece->Collected());
    EXPECT_EQ(piece->gameObject().layer(), CollactableCube::ActiveJunkLayer);
    EXPECT_EQ(piece->transform().position(), laid);
    EXPECT_FLOAT_EQ(player->currentCrane->CraneModel()->currentWeight, 0.f);
}

// Reset puts the crane on the spawn point without touching its velocity; it clears the arrow queue,
// whose plain white requests take the player's colour.
TEST_F(PlayerTest, ResetJumpsToTheSpawnPointAndKeepsTheVelocity) {
    player->Upgrade(&magnets[0], &cranes[0]);
    Body().SetPositionAndRotation({6.f, 0.f, 6.f}, engine::Euler(0.f, 120.f, 0.f));
    auto* body = player->currentCrane->CraneController()->rBody.Get();
    body->SetVelocity({0.f, 0.f, 4.f});
    player->indicatorColor = engine::Color::Hex(0x33ccff);
    player->ArrowPointTo(0, &Body(), engine::Color::White());
    player->ArrowPointTo(1, &Body(), engine::Color::Red());
    EXPECT_EQ(player->arrowIndicator->pointToQueue().at(0).Color(), engine::Color::Hex(0x33ccff));
    EXPECT_EQ(player->arrowIndicator->pointToQueue().at(1).Color(), engine::Color::Red());
    player->ResetCrane();
    EXPECT_EQ(Body().position(), (Vec3{2.f, 0.f, -3.f}));
    EXPECT_LT(engine::Angle(Body().rotation(), engine::kIdentity), 0.01f);
    EXPECT_EQ(body->velocity(), (Vec3{0.f, 0.f, 4.f}));
    EXPECT_TRUE(player->arrowIndicator->pointToQueue().empty());
}

// A crane id outside the list removes the old model and spawns nothing; its load stays in the yard.
TEST_F(PlayerTest, ASwapToACraneIdOutsideTheListKeepsTheLoadInTheYard) {
    CollactableCube* piece = PieceOnTheFirstMagnet(504);
    Seconds(0.5f);
    ASSERT_TRUE(piece->Collected());
    magnets[2].craneID = 9;
    player->Upgrade(&magnets[2], &cranes[2]);
    Frames(1);
    EXPECT_FALSE(player->currentCrane);
    EXPECT_FALSE(piece->Collected());
    EXPECT_EQ(piece->gameObject().layer(), CollactableCube::ActiveJunkLayer);
    EXPECT_NEAR(engine::Distance(piece->transform().position(), {2.f, 0.f, -3.f}), 3.f, 1e-3f);
}

// A crane id outside the list leaves the player without a crane, and later calls do no harm.
// A returned piece lies under its day again, so it goes and comes with that day instead of staying
// in the yard on the days after.
TEST_F(PlayerTest, ASwappedLoadGoesBackUnderItsDay) {
    engine::GameObject* day = engine::CreateObject("Day");
    CollactableCube* piece = PieceOnTheFirstMagnet(505);
    piece->transform().SetParent(&day->transform(), true);
    Seconds(0.5f);
    ASSERT_TRUE(piece->Collected());
    player->Upgrade(&magnets[2], &cranes[2]);
    Frames(1);
    EXPECT_EQ(piece->transform().parent(), &day->transform());
    day->SetActive(false);
    EXPECT_FALSE(piece->gameObject().activeInHierarchy());
}

TEST_F(PlayerTest, ACraneIdOutsideTheListSpawnsNothing) {
    magnets[0].craneID = 7;
    player->Upgrade(&magnets[0], &cranes[0]);
    EXPECT_FALSE(player->currentCrane);
    player->Upgrade(nullptr, nullptr);
    player->ResetCrane();
    player->EnableParticle(true);
    Frames(2);
    EXPECT_TRUE(player->_snow);
}

// The walking driver steps into a parked crane's selecter: it goes, and the crane drives 2 s later.
TEST_F(PlayerTest, WalkingDriverGetsIntoAParkedCrane) {
    player->Upgrade(&magnets[0], &cranes[0]);
    game::Crane* parked = nullptr;
    game::HumanControl* human = nullptr;
    engine::GameObject* selecterObj = nullptr;
    {
        engine::BuildScope scope;
        parked = engine::Template::Named("TestCraneB")
                     .Instantiate({-10.f, 0.f, 0.f}, engine::kIdentity)
                     ->GetComponent<game::Crane>();
        selecterObj = engine::CreateObject("Selecter");
        selecterObj->transform().SetPosition({-10.f, 0.f, -3.f});
        selecterObj->AddComponent<engine::BoxCollider>(Vec3{2.f}, Vec3{0.f}, true);
        selecterObj->AddComponent<game::VehicleSelecter>()->vehicle = parked;
        engine::GameObject* driver = engine::CreateObject("Driver");
        driver->transform().SetPosition({-20.f, 0.f, -3.f});
        driver->AddComponent<engine::CapsuleCollider>();
        auto* rb = driver->AddComponent<engine::RigidBody>();
        rb->SetUseGravity(false);
        human = driver->AddComponent<game::HumanControl>();
        human->rBody = rb;
        auto* handler = driver->AddComponent<game::HumanInputHandler>();
        handler->_humanControl = human;
        human->inputHandler = handler;
    }
    human->Activate();
    player->humanControl = human;
    EXPECT_EQ(Subscriptions(human->inputHandler.Get()), 1);
    Frames(2);
    human->transform().SetPosition({-10.f, 0.f, -3.f});
    Frames(3);
    EXPECT_FALSE(selecterObj->activeSelf());
    EXPECT_EQ(player->currentCrane.Get(), parked);
    EXPECT_FALSE(human->gameObject().activeSelf());
    EXPECT_EQ(Subscriptions(human->inputHandler.Get()), 0);
    EXPECT_EQ(gameCamera->_follow.Get(), &parked->CraneController()->transform());
    Seconds(1.8f);
    EXPECT_EQ(Subscriptions(parked->InputHandler()), 0);
    Seconds(0.3f);
    EXPECT_EQ(Subscriptions(parked->InputHandler()), 1);
}

}  // namespace
