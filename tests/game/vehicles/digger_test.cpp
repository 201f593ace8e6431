#include <gtest/gtest.h>

#include "game/vehicles/proving_fixture.h"

using engine::Vec3;

namespace {

class DiggerTest : public gametest::ProvingTest {};

// Standing still over a tile: it sinks 0.1 every physics step and is gone on the tenth, when it
// reaches -1. A tile beyond the capsule's reach is left alone.
TEST_F(DiggerTest, TileUnderTheDigPointSinksEachStepAndGoesAtMinusOne) {
    game::DiggingTileGroup* group = nullptr;
    {
        engine::BuildScope scope;
        group = MakeGroup("dig", 1);
        MakeGroup("far", 1, {4.5f, 0.f, 0.f});
    }
    auto* digger = MakeDigger({0.f, 0.3f, 0.f});
    game::DiggingTile* tile = group->tiles[0].Get();
    engine::Transform* far = engine::World::Current().Find("TileGroup far")->transform().GetChild(0);
    Frames(1, 0.f);  // first frames, no step
    for (int step = 1; step <= 9; ++step) {
        Steps(1);
        EXPECT_NEAR(tile->transform().localPosition().y, -0.1f * float(step), 1e-5f) << step;
        EXPECT_TRUE(tile->gameObject().activeSelf()) << step;
    }
    Steps(1);
    EXPECT_FALSE(tile->gameObject().activeSelf());
    EXPECT_NEAR(tile->transform().localPosition().y, -1.f, 1e-5f);
    Steps(5);
    EXPECT_NEAR(tile->transform().localPosition().y, -1.f, 1e-5f) << "a gone tile is not cut further";
    EXPECT_EQ(far->localPosition().y, 0.f);
    EXPECT_TRUE(digger->enabled());
}

// Releasing at 5 m/s or more tilts the body's first child to 5 degrees over 0.5 s, then back to
// level over the next 0.5 s along the curve; slower, nothing tilts.
TEST_F(DiggerTest, ReleaseFromFiveMetresASecondTiltsTheBodyAndLevelsIt) {
    for (float speed : {4.9f, 6.f}) {
        SCOPED_TRACE(speed);
        auto* d = MakeDigger({0.f, 0.f, 20.f * speed});
        engine::Transform* frame = d->child->GetChild(0);
        Frames(1);  // wires the handler's events
        d->rBody->SetVelocity({0.f, 0.f, speed});
        d->inputHandler->OnMouseButtonUp();
        engine::RigidBody* body = d->rBody.Get();
        auto tilt = [&] { return frame->localEulerAngles().x; };
        for (int i = 0; i < 15; ++i) {
            body->SetVelocity({0.f, 0.f, speed});
            Frames(1);
        }
        if (speed < 5.f) {
            EXPECT_NEAR(tilt(), 0.f, 1e-3f);
            engine::Destroy(&d->gameObject());
            Frames(1);
            continue;
        }
        float early = tilt();
        EXPECT_GT(early, 3.f) << "cubic ease-out is most of the way after 0.25 s";
        Frames(15);
        EXPECT_NEAR(tilt(), 5.f, 0.05f);
        Frames(15);
        // Half-way back along the curve whose value at 0.5 is 0.9.
        EXPECT_NEAR(tilt(), 5.f * 0.1f, 0.3f);
        Frames(16);
        float x = tilt();
        EXPECT_NEAR(x > 180.f ? x - 360.f : x, 0.f, 1e-2f);
    }
}

// It waits 12 s (real time) before it takes the input and the camera.
TEST_F(DiggerTest, TakesTheInputAndTheCameraTwelveSecondsAfterItStarts) {
    auto* d = MakeDigger({0.f, 0.f, 0.f});
    auto subscribed = [&] {
        for (auto& h : input->inputHandlers)
            if (h.Get() == d->inputHandler.Get()) return true;
        return false;
    };
    Seconds(11.9f);
    EXPECT_FALSE(subscribed());
    EXPECT_NE(gameCamera->_follow.Get(), &d->transform());
    Seconds(0.2f);
    EXPECT_TRUE(subscribed());
    EXPECT_EQ(gameCamera->_follow.Get(), &d->transform());
}

}  // namespace
