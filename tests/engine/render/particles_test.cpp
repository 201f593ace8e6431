// Effects simulate in game time with or without a renderer.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"

using namespace engine;

namespace {

// Continuous emission is off, so the particle count comes from the burst alone. The lifetime is
// half the cycle, which leaves a gap with no particles before a looping burst repeats.
ParticleSettings Burst(int count, bool looping) {
    ParticleSettings s;
    s.emissionRate = 0.f;
    s.bursts = {{0.f, count}};
    s.looping = looping;
    s.duration = 1.f;
    s.lifetime = 0.5f;
    return s;
}

TEST(ParticleSystem, PlayStopAndBurstsFollowTheirSettings) {
    World world;
    auto* ps = CreateObject("Fx")->AddComponent<ParticleSystem>(Burst(30, false));
    EXPECT_TRUE(ps->isPlaying()) << "plays when enabled";
    EXPECT_EQ(ps->particleCount(), 30) << "a burst at time 0 goes out at once";
    // A frame is 1/60 s: 40 frames are about 0.67 s, past the 0.5 s lifetime but still inside the
    // 1 s cycle. The 30 after that bring it to about 1.17 s.
    world.RunFrames(40);  // past the lifetime
    EXPECT_EQ(ps->particleCount(), 0);
    world.RunFrames(30);  // past the duration
    EXPECT_FALSE(ps->isPlaying()) << "a non-looping effect ends after its cycle";
    EXPECT_FALSE(ps->isAlive());

    ps->settings = Burst(10, true);
    ps->Play();
    // Just over one cycle: the first batch died at 0.5 s and the second went out at 1 s, so 10 are
    // alive and not 20.
    world.RunFrames(61);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 10) << "the burst repeats every cycle; the first batch has died";
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isAlive()) << "stopping lets live particles finish";
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleSystem, ContinuousEmissionAndCapacity) {
    World world;
    ParticleSettings s;
    s.emissionRate = 60.f;
    s.lifetime = 10.f;
    s.maxParticles = 50;
    auto* ps = CreateObject("Smoke")->AddComponent<ParticleSystem>(s);
    world.RunFrames(30);
    // Half a second at 60 a second gives 30, with one to spare for rounding at the frame edges.
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    world.RunFrames(60);
    // 90 would have been emitted by now and none has reached its 10 s lifetime, so only the
    // capacity holds the count at 50.
    EXPECT_EQ(ps->particleCount(), 50);
    ps->gameObject().SetActive(false);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleSystem, GravityPullsAndLocalSpaceFollowsTheObject) {
    World world;
    ParticleSettings s = Burst(1, false);
    s.speed = 0.f;
    s.gravity = 1.f;
    s.lifetime = 5.f;
    s.shape = EmitterShape::Point;
    auto* go = CreateObject("Fx");
    auto* ps = go->AddComponent<ParticleSystem>(s);
    world.RunFrames(60);
    // Starting at rest from the origin, one second of fall is 0.5 * 9.8 = 4.9; the tolerance
    // leaves room for the error of stepping by frames.
    EXPECT_NEAR(ps->WorldPosition(ps->particles()[0]).y, -4.9f, 0.2f);

    s.gravity = 0.f;
    s.space = SimulationSpace::Local;
    auto* local = CreateObject("Local")->AddComponent<ParticleSystem>(s);
    // The particle went out while the object was still at the origin, so it reads x = 5 only if
    // its position is kept relative to the object.
    local->transform().SetPosition({5.f, 0.f, 0.f});
    EXPECT_NEAR(local->WorldPosition(local->particles()[0]).x, 5.f, 1e-4f);
}

TEST(TrailRenderer, RecordsWhileEmittingAndForgetsOldPoints) {
    World world;
    auto* go = CreateObject("Crane");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
    for (int i = 0; i < 20; ++i) {
        go->transform().SetPosition({float(i), 0.f, 0.f});
        world.RunFrames(1);
    }
    // A point a frame, all younger than half a second.
    EXPECT_EQ(trail->points().size(), 20u);
    world.RunFrames(40);
    EXPECT_EQ(trail->points().size(), 1u) << "standing still adds nothing; old points go, the head stays";
    trail->emitting = false;
    // With emitting off the head ages out too, so the trail empties completely.
    world.RunFrames(40);
    EXPECT_TRUE(trail->points().empty());
}

}  // namespace
