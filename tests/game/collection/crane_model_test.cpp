#include <gtest/gtest.h>

#include "engine/tween/tween.h"
#include "game/collection/CraneModel.h"
#include "game/collection/junk_fixture.h"

using game::CraneModel;
using State = game::CraneModel::State;

namespace {

class CraneModelTest : public gametest::JunkTest {
protected:
    void SetUp() override {
        JunkTest::SetUp();
        crane = MakeCrane(100.f);
    }
    // An arrived piece of `kg`, reserved first as the magnet does.
    void Arrive(float kg) {
        game::CollactableCube* piece = Junk(kg);
        ASSERT_TRUE(crane.model->NeedToActivate(*piece));
        ASSERT_TRUE(crane.model->CanTakeItem(*piece));
        crane.model->AddNewItem(*piece);
    }
    bool ArrowToShredder() const {
        return player->arrowIndicator->state() && player->arrowIndicator->currentKey() == 0;
    }

    Crane crane;
};

// The bar's state by load ratio, the first matching band from the top; only a change acts.
TEST_F(CraneModelTest, LoadBandsActOnlyWhenTheStateChanges) {
    struct Step {
        float kg;      // arriving piece
        State state;   // after it
        bool changed;  // the bar's material was set
    };
    auto sentinel = engine::Material::Create(engine::Color::Blue(), nullptr, "sentinel");
    const Step steps[] = {
        {49.9f, State::normal, false},  // still the template's look
        {0.1f, State::full, true},      // exactly 0.5
        {20.f, State::full, false},     // same band: the fill moves alone
        {27.9f, State::full, false},    // 0.979
        {0.1f, State::overload, true},  // exactly 0.98
        {2.f, State::overload, false},  // exactly the limit
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(crane.model->currentWeight + s.kg);
        crane.bar->SetSharedMaterial(sentinel);
        float before = crane.barBone->localPosition().x;
        Arrive(s.kg);
        EXPECT_EQ(crane.model->state, s.state);
        EXPECT_EQ(crane.bar->sharedMaterial() != sentinel, s.changed);
        EXPECT_GT(crane.barBone->localPosition().x, before);
    }
    EXPECT_TRUE(crane.model->Overload());
    EXPECT_FLOAT_EQ(crane.barBone->localPosition().x, 2.f);  // the fill reaches the glass end
    EXPECT_TRUE(ArrowToShredder());
}

TEST_F(CraneModelTest, OverloadPulsesRedAndPointsToTheShredder) {
    Arrive(50.f);
    EXPECT_EQ(crane.bar->sharedMaterial(), resource->OrangeMaterial());
    EXPECT_FALSE(ArrowToShredder());
    Arrive(48.f);
    EXPECT_EQ(crane.bar->sharedMaterial(), resource->RedMaterial());
    EXPECT_TRUE(ArrowToShredder());
    Frames(9);  // 0.15 s into the red-white pulse
    engine::Color mid = resource->RedMaterial()->color();
    EXPECT_GT(mid.g, 0.2f);
    EXPECT_LT(mid.g, 0.95f);
}

// Emptying while overloaded: pulse stopped, green, arrow gone, arms back straight.
TEST_F(CraneModelTest, ResetFromOverloadReturnsToAnEmptyGreenBar) {
    Arrive(100.f);
    Frames(40);
    EXPECT_NEAR(crane.mainArm->localEulerAngles().z, 5.f, 0.01f);
    Frames(5);
    crane.model->Reset();
    engine::Color stopped = resource->RedMaterial()->color();
    Frames(10);
    EXPECT_EQ(resource->RedMaterial()->color(), stopped);
    EXPECT_EQ(crane.model->state, State::normal);
    EXPECT_EQ(crane.bar->sharedMaterial(), resource->GreenMaterial());
    EXPECT_FALSE(ArrowToShredder());
    EXPECT_FLOAT_EQ(crane.model->currentWeight, 0.f);
    EXPECT_FLOAT_EQ(crane.model->activatedItemWeight, 0.f);
    EXPECT_FLOAT_EQ(crane.barBone->localPosition().x, 0.f);
    Frames(30);
    EXPECT_NEAR(crane.mainArm->localEulerAngles().z, 0.f, 0.01f);
    // A new overload starts from the material's own red again.
    Arrive(99.f);
    EXPECT_EQ(resource->RedMaterial()->color(), engine::Color::Red());
}

// The reservation lets the limit be reached exactly and no further.
TEST_F(CraneModelTest, ReservationAcceptsUpToTheLimitExactly) {
    game::CollactableCube* big = Junk(70.f);
    game::CollactableCube* rest = Junk(30.f);
    game::CollactableCube* crumb = Junk(0.01f);
    EXPECT_TRUE(crane.model->NeedToActivate(*big));
    EXPECT_TRUE(crane.model->NeedToActivate(*rest));
    EXPECT_FALSE(crane.model->NeedToActivate(*crumb));
    EXPECT_FLOAT_EQ(crane.model->activatedItemWeight, 100.f);
    EXPECT_TRUE(crane.model->CanTakeItem(*big));  // nothing has arrived yet
}

TEST_F(CraneModelTest, UpgradeSetsTheLimitAndStretchesTheGlass) {
    game::CraneUpgrade upgrade;
    upgrade.kgLimit = 250.f;
    upgrade.barValue = 0.5f;
    crane.model->Upgrade(upgrade);
    Frames(30);
    EXPECT_FLOAT_EQ(crane.model->maxKgLimit, 250.f);
    EXPECT_NEAR(crane.model->glassBone->localPosition().x, 1.f, 1e-4f);
    Arrive(125.f);
    EXPECT_NEAR(crane.barBone->localPosition().x, 0.5f, 1e-4f);
}

}  // namespace
