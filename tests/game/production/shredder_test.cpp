#include "game/production/Shredder.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/render/particle_system.h"
#include "game/common/FinalProductCounter.h"
#include "game/production/IPressVisitor.h"
#include "game/production/PressDropPoint.h"
#include "game/production/ShredderZone.h"
#include "game/production/production_fixture.h"

using game::ScrapContainer;

namespace {

class ShredderTest : public gametest::ProductionTest {
protected:
    void SetUp() override {
        ProductionTest::SetUp();
        line = MakeLine();
        shredder = line.station.shredder;
        engine::BuildScope scope;
        engine::GameObject* fx = engine::CreateObject("Particles", &shredder->transform());
        engine::ParticleSettings settings;
        settings.playOnEnable = false;
        particles = fx->AddComponent<engine::ParticleSystem>(settings);
        shredder->particles = particles;
    }
    // The batch of the newest scrap container.
    std::pair<int, float> Started() const {
        auto containers = line.gen->gameObject().GetComponentsInChildren<ScrapContainer>();
        if (containers.empty()) return {0, 0.f};
        auto& p = *containers.back()->_scrapParameter;
        return {p.ID(), p.Weight()};
    }
    std::vector<std::pair<int, float>> Waiting() const {
        std::vector<std::pair<int, float>> out;
        for (auto& b : shredder->allCollectedScrapParameters) out.emplace_back(b.ID(), b.Weight());
        return out;
    }

    Line line;
    game::Shredder* shredder = nullptr;
    engine::ParticleSystem* particles = nullptr;
};

// Waiting pieces merge into the batch of their type; batches leave in the order of their first piece.
TEST_F(ShredderTest, WaitingPiecesMergeByTypeInArrivalOrder) {
    Frames(1);
    shredder->AddCollactableQueue(*Sunk(1, 30.f));
    EXPECT_EQ(Started(), (std::pair<int, float>{1, 30.f}));  // at once, in the call
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_FALSE(shredder->queueIsEmpty);

    shredder->AddCollactableQueue(*Sunk(1, 2.f));  // its batch has started: a new one
    for (auto [type, kg] : {std::pair{4, 3.f}, {7, 5.f}, {4, 6.f}, {4, 1.5f}})
        shredder->AddCollactableQueue(*Sunk(type, kg));
    // Whole kilograms: the 1.5 kg piece brings 1.
    EXPECT_EQ(Waiting(), (std::vector<std::pair<int, float>>{{7, 5.f}, {4, 10.f}, {1, 2.f}}));

    std::vector<std::pair<int, float>> order;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        auto before = Started();
        Frames(1);
        if (Started() != before) order.push_back(Started());
    }
    EXPECT_EQ(order, (std::vector<std::pair<int, float>>{{1, 2.f}, {4, 10.f}, {7, 5.f}}));
    EXPECT_TRUE(shredder->queueIsEmpty);
    EXPECT_FALSE(particles->isPlaying());

    shredder->AddCollactableQueue(*Sunk(9, 1.f));  // idle again: starts at once
    EXPECT_EQ(Started(), (std::pair<int, float>{9, 1.f}));
    EXPECT_TRUE(particles->isPlaying());
}

// The next batch starts 0.7 x groups / c + 2 / c seconds after the current one.
TEST_F(ShredderTest, NextBatchWaitsForTheGroupsAndThePause) {
    struct Case {
        float c, kg, seconds;
    };
    for (Case k :
         {Case{1.f, 30.f, 4.1f}, Case{2.f, 30.f, 2.05f}, Case{1.f, 12.f, 2.7f}, Case{1.f, 0.5f, 2.f}}) {
        SCOPED_TRACE(testing::Message() << "c " << k.c << ", " << k.kg << " kg");
        resource->shredderSpeedCoefficient = k.c;
        Line l = MakeLine({0.f, 0.f, 60.f});
        Frames(1);  // the station's first frame divides its pause by c
        l.station.shredder->AddCollactableQueue(*Sunk(1, k.kg));
        l.station.shredder->AddCollactableQueue(*Sunk(2, 1.f));
        int frames = 0;
        while (!l.station.shredder->allCollectedScrapParameters.empty() && frames < 600) {
            Frames(1);
            ++frames;
        }
        EXPECT_NEAR(float(frames) / 60.f, k.seconds, 1.5f / 60.f);
        engine::Destroy(&l.station.shredder->gameObject());
        Frames(1);
    }
}

// The test piece counts as delivered: its whole kilograms are owed, so its coins are not taken back.
TEST_F(ShredderTest, DeveloperKeyQueuesTheTestPieceAsDelivered) {
    shredder->coll = Sunk(3, 20.7f);
    Frames(1);
    PressKey(engine::Key::S);
    EXPECT_EQ(Started(), (std::pair<int, float>{3, 20.f}));
    EXPECT_EQ(game::FinalProductCounter::Count(), 20);
}

// The crane's side of the zone: told where the press is on driving in, and when it drove out.
class Visitor : public engine::Component, public game::IPressVisitor {
public:
    void PressTriggerEnter(engine::Transform* pressTransform) override { calls.push_back(pressTransform); }
    void PressTriggerExit() override { calls.push_back(nullptr); }
    std::vector<engine::Transform*> calls;
};

// The zone arms the drop point and tells the crane; the magnet unloads once per visit; leaving
// disarms, tells the crane and drops the walls.
TEST_F(ShredderTest, OneUnloadingPerVisitOfTheZone) {
    engine::BoxCollider* dropBox = nullptr;
    engine::BoxCollider* wall = nullptr;
    game::ShredderZone* zone = nullptr;
    engine::GameObject* craneBody = nullptr;
    engine::GameObject* touch = nullptr;
    Visitor* visitor = nullptr;
    Crane crane = MakeCrane(100.f, {-40.f, 0.f, 0.f});
    {
        engine::BuildScope scope;
        engine::GameObject* dropObj = engine::CreateObject("DropPoint");
        dropObj->transform().SetPosition({0.f, 3.f, 0.f});
        dropBox = dropObj->AddComponent<engine::BoxCollider>(engine::Vec3{1.f}, engine::Vec3{0.f}, true);
        auto* drop = dropObj->AddComponent<game::PressDropPoint>();
        drop->_collider = dropBox;
        drop->pressCollector = line.station.press;
        engine::GameObject* zoneObj = engine::CreateObject("Zone");
        zoneObj->transform().SetPosition({0.f, 0.f, -3.f});
        zone = zoneObj->AddComponent<game::ShredderZone>();
        zoneObj->AddComponent<engine::BoxCollider>(engine::Vec3{4.f}, engine::Vec3{0.f}, true);
        zone->pressDropPoint = drop;
        zone->shredder = shredder;
        engine::GameObject* wallObj = engine::CreateObject("Wall");
        wallObj->transform().SetPosition({0.f, 0.f, 40.f});
        wall = wallObj->AddComponent<engine::BoxCollider>();
        shredder->walls = {wall};

        craneBody = engine::CreateObject("CraneBody");
        craneBody->SetTag("Player");
        craneBody->transform().SetPosition({-20.f, 0.f, -3.f});
        craneBody->AddComponent<engine::BoxCollider>(engine::Vec3{1.f});
        visitor = craneBody->AddComponent<Visitor>();
        touch = engine::CreateObject("MagnetTouch");
        touch->SetTag("Magnet");
        touch->transform().SetPosition({-20.f, 3.f, 0.f});
        touch->AddComponent<engine::BoxCollider>(engine::Vec3{0.5f}, engine::Vec3{0.f}, true);
        crane.magnet->transform().SetParent(&touch->transform(), false);
    }
    Frames(2);
    EXPECT_FALSE(dropBox->enabled());
    auto unloads = [&] {
        int n = 0;
        for (auto& line : log.Lines()) n += line == "0 0 1" ? 1 : 0;
        return n;
    };
    auto visit = [&](engine::Vec3 magnetAt) {
        touch->transform().SetPosition(magnetAt);
        Frames(3);
    };

    visit({0.f, 3.f, 0.f});  // the drop point is not armed yet
    EXPECT_EQ(unloads(), 0);
    visit({-20.f, 3.f, 0.f});
    craneBody->transform().SetPosition({0.f, 0.f, -3.f});
    Frames(3);
    EXPECT_TRUE(dropBox->enabled());
    EXPECT_EQ(visitor->calls, std::vector<engine::Transform*>{&zone->transform()});
    visit({0.f, 3.f, 0.f});
    visit({-20.f, 3.f, 0.f});
    visit({0.f, 3.f, 0.f});
    EXPECT_EQ(unloads(), 1);

    craneBody->transform().SetPosition({-20.f, 0.f, -3.f});
    wall->SetEnabled(true);
    Frames(3);
    EXPECT_FALSE(dropBox->enabled());
    EXPECT_FALSE(wall->enabled());
    EXPECT_FALSE(zone->craneController);
    EXPECT_EQ(visitor->calls, (std::vector<engine::Transform*>{&zone->transform(), nullptr}));
}

}  // namespace
