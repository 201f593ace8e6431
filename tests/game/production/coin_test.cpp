#include "game/production/Coin.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/prefs.h"
#include "game/common/FinalProductCounter.h"
#include "game/production/production_fixture.h"

using game::FinalProduct;
using game::FinalProductCounter;

namespace {

class CoinTest : public gametest::ProductionTest {
protected:
    void SetUp() override {
        ProductionTest::SetUp();
        engine::Layers::SetLayerCollision(gametest::kProductLayer, kCollectorLayer, true);
        engine::BuildScope scope;
        engine::GameObject* obj = engine::CreateObject("Collector");
        obj->SetLayer(kCollectorLayer);
        obj->transform().SetPosition({0.f, 0.f, 2.f});
        obj->AddComponent<engine::BoxCollider>(engine::Vec3{30.f, 2.f, 1.f}, engine::Vec3{0.f}, true);
        obj->AddComponent<game::FinalProductCollector>();
    }
    // A product that slides into the collector within its 0.5 s slide.
    FinalProduct* Product(int value, float x = 0.f) {
        engine::GameObject* obj = engine::Template::Named("TestProduct" + std::to_string(value))
                                      .Instantiate({x, 0.f, 0.f}, engine::kIdentity);
        auto* p = obj->GetComponent<FinalProduct>();
        p->Play();
        return p;
    }
    int Owed() const { return manager->Money() + FinalProductCounter::Count() * game::Coin::kMoneyPerValue; }

    static constexpr int kCollectorLayer = game::layers::ProductCollector;
};

// Each coin pays its own value x 10 when it reaches the counter, and only then leaves the counter:
// at every frame between collection and payment the value is owed or paid, never lost.
TEST_F(CoinTest, CoinPaysWhenItArrivesAndTheCounterKeepsTheValueUntilThen) {
    FinalProductCounter::UpdateCounter(11);  // delivered junk: one 10 and one 1 to come
    const int owed = Owed();
    engine::Handle<FinalProduct> ten(Product(10, 0.f));
    engine::Handle<FinalProduct> one(Product(1, 3.f));
    int collectedFrame = -1, paidFrame = -1;
    for (int frame = 0; frame < 180; ++frame) {
        Frames(1);
        EXPECT_EQ(Owed(), owed) << "frame " << frame;
        if (collectedFrame < 0 && !ten && !one) collectedFrame = frame;
        if (paidFrame < 0 && manager->Money() == 110) paidFrame = frame;
        if (collectedFrame >= 0 && paidFrame < 0) {
            EXPECT_GE(FinalProductCounter::Count(), 1);
        }
    }
    EXPECT_EQ(manager->Money(), 110);
    EXPECT_EQ(FinalProductCounter::Count(), 0);
    EXPECT_EQ(Live<game::Coin>(), 0);
    ASSERT_GE(collectedFrame, 0);
    EXPECT_NEAR(float(paidFrame - collectedFrame) / 60.f, 1.6f, 0.1f);
}

// A stop during the coin's flight: the value is still owed after the restart and the start pays it.
TEST_F(CoinTest, AStopDuringTheFlightPaysTheValueAtTheNextStart) {
    std::string dir = testing::TempDir() + "coin_stop_" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto store = std::make_unique<engine::PrefStore>(engine::PrefStore::FileIn(dir));
    engine::Prefs::Use(store.get());
    world.AddSubsystem<engine::PrefsCommitter>();
    FinalProductCounter::UpdateCounter(5);
    Product(5);
    Seconds(1.f);  // collected, the coin in the air
    ASSERT_EQ(Live<FinalProduct>(), 0);
    ASSERT_EQ(Live<game::Coin>(), 1);
    // Killed here: the last frame's commit is all there is.
    ASSERT_FALSE(store->HasPendingWrites());
    engine::Prefs::Use(nullptr);
    store.reset();

    store = std::make_unique<engine::PrefStore>(engine::PrefStore::FileIn(dir));
    engine::Prefs::Use(store.get());
    EXPECT_EQ(FinalProductCounter::Count(), 5);
    {
        engine::World restarted;
        game::GameManager* gm = nullptr;
        {
            engine::BuildScope scope;
            gm = engine::CreateObject("GameManager")->AddComponent<game::GameManager>();
        }
        EXPECT_EQ(gm->Money(), 50);
        EXPECT_EQ(FinalProductCounter::Count(), 0);
    }
    engine::Prefs::Use(nullptr);
    store.reset();
    std::filesystem::remove_all(dir);
}

// Leaving a location pays the whole counter out while a coin is in the air: the coin then brings
// nothing more, and the counter does not go below zero.
TEST_F(CoinTest, ACoinInFlightAtThePayoutIsNotPaidAgain) {
    FinalProductCounter::UpdateCounter(5);
    Product(5);
    Seconds(1.f);
    ASSERT_EQ(Live<game::Coin>(), 1);
    manager->GetMoneyFromFinalProductCounter();
    EXPECT_EQ(manager->Money(), 50);
    Seconds(2.f);
    EXPECT_EQ(Live<game::Coin>(), 0);
    EXPECT_EQ(manager->Money(), 50);
    EXPECT_EQ(FinalProductCounter::Count(), 0);
}

// Pieces of one type with fractions merge into one batch: its products come from the pieces' whole
// kilograms, the same the counter got, so every coin landed and a restart pay 10 per whole kilogram.
TEST_F(CoinTest, MergedFractionalPiecesPayTheirWholeKilogramsOnce) {
    Line line = MakeLine();
    {
        engine::BuildScope scope;
        engine::GameObject* obj = engine::CreateObject("EndCollector");
        obj->SetLayer(kCollectorLayer);
        obj->transform().SetPosition({8.f, 0.f, 30.f});
        obj->AddComponent<engine::BoxCollider>(engine::Vec3{14.f, 4.f, 14.f}, engine::Vec3{0.f}, true);
        obj->AddComponent<game::FinalProductCollector>();
    }
    Frames(1);
    line.station.shredder->AddCollactableQueue(*Sunk(2, 30.f));  // keeps the line busy while the rest wait
    FinalProductCounter::UpdateCounter(30);
    int whole = 30;
    for (float kg : {1.6f, 1.7f, 2.8f, 0.9f, 3.5f}) {
        FinalProductCounter::UpdateCounter(int(kg));  // what the press adds for a piece
        whole += int(kg);
        line.station.shredder->AddCollactableQueue(*Sunk(1, kg));
    }
    ASSERT_EQ(line.station.shredder->allCollectedScrapParameters.size(), 1u);
    EXPECT_FLOAT_EQ(line.station.shredder->allCollectedScrapParameters[0].Weight(), 7.f);
    for (int frame = 0; frame < 60 * 40; ++frame) {
        Frames(1);
        ASSERT_GE(FinalProductCounter::Count(), 0) << "frame " << frame;
    }
    EXPECT_EQ(Live<FinalProduct>(), 0);
    EXPECT_EQ(Live<game::Coin>(), 0);
    EXPECT_EQ(manager->Money(), 10 * whole);
    manager->GetMoneyFromFinalProductCounter();  // what the next start does
    EXPECT_EQ(manager->Money(), 10 * whole);
}

// The "+kg" label of each arrived piece shows whole kilograms.
TEST_F(CoinTest, WeightLabelShowsWholeKilograms) {
    Crane crane = MakeCrane(100.f);
    for (auto [kg, text] : {std::pair{0.6f, "+0"}, {7.8f, "+7"}, {12.f, "+12"}}) {
        game::CollactableCube* piece = Junk(kg);
        crane.model->AddNewItem(*piece);
        auto labels = engine::World::Current().FindObjectsOfType<game::WeightUI>();
        ASSERT_FALSE(labels.empty());
        EXPECT_EQ(labels.back()->text->text(), text);
    }
    Seconds(1.1f);
    EXPECT_EQ(Live<game::WeightUI>(), 0);
}

}  // namespace
