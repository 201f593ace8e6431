/*
 * Runs colour, opacity and texture offset tweens on a Material through World frames, checking that
 * values land exactly on their ends and that a tween dies with its material.
 */
#include "engine/render/material_tweens.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"

using namespace engine;

namespace {

TEST(MaterialTweens, ColourOpacityAndOffsetReachTheirEnds) {
    World world;
    auto m = Material::Create(Color::Red());
    tween::ColorTo(*m, Color::Blue(), 0.5f).WithEase(Ease::Linear);
    tween::TextureOffsetTo(*m, {0.f, 2.f}, 1.f).WithEase(Ease::Linear);
    // 15 frames are a quarter second: half of the 0.5 s colour tween, so red is near 0.5, and a
    // quarter of the offset's way to 2, also 0.5.
    world.RunFrames(15);
    EXPECT_NEAR(m->color().r, 0.5f, 0.05f);
    EXPECT_NEAR(m->textureOffset().y, 0.5f, 0.05f);
    world.RunFrames(60);
    EXPECT_EQ(m->color(), Color::Blue());
    EXPECT_EQ(m->textureOffset(), Vec2(0.f, 2.f));
    tween::FadeTo(*m, 0.f, 0.2f);
    world.RunFrames(20);
    // Only the alpha fades; the blue stays.
    EXPECT_EQ(m->color(), Color::Blue().WithAlpha(0.f));
}

TEST(MaterialTweens, StopWithTheMaterial) {
    World world;
    auto m = Material::Create(Color::Red());
    Tween t = tween::ColorTo(*m, Color::White(), 0.3f).Looping(-1, LoopMode::BackAndForth);
    world.RunFrames(5);
    EXPECT_EQ(tween::StopAll(m.get()), 1);
    EXPECT_FALSE(t.IsAlive());
    t = tween::ColorTo(*m, Color::White(), 1.f);
    m.reset();  // the last user lets go of the material
    world.RunFrames(5);
    EXPECT_FALSE(t.IsAlive());
}

}  // namespace
