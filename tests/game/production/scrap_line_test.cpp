#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/production/ScrapContainer.h"
#include "game/production/production_fixture.h"

using game::FinalProduct;
using game::ScrapContainer;
using game::ScrapContainerParameters;

namespace {

class ScrapLineTest : public gametest::ProductionTest {};

// One piece per whole kilogram, twelve to a group, full groups first.
TEST_F(ScrapLineTest, GroupSizes) {
    struct Case {
        float kg;
        std::vector<int> groups;
    };
    const Case cases[] = {{30.f, {12, 12, 6}}, {24.5f, {12, 12}}, {12.f, {12}}, {13.f, {12, 1}},
                          {9.6f, {9}},         {0.8f, {}},        {1.f, {1}}};
    ScrapContainer container;
    for (const Case& c : cases) EXPECT_EQ(container.CalcGroupCount(c.kg), c.groups) << c.kg << " kg";
}

// Greedy change over the kinds in their stored order (values 10, 5, 1), on the untruncated weight.
TEST_F(ScrapLineTest, ProductsAreChosenGreedilyFromTheLargestValue) {
    struct Case {
        float kg;
        std::vector<int> values;
    };
    const Case cases[] = {{36.5f, {10, 10, 10, 5, 1}}, {9.6f, {5, 1, 1, 1, 1}}, {0.9f, {}}, {20.f, {10, 10}}};
    const std::vector<int> kinds{10, 5, 1};
    for (const Case& c : cases) {
        std::vector<int> got;
        for (size_t k : ScrapContainer::CalculateFinalProds(c.kg, kinds)) got.push_back(kinds[k]);
        EXPECT_EQ(got, c.values) << c.kg << " kg";
    }
    // A kind larger than every batch is never made.
    EXPECT_TRUE(ScrapContainer::CalculateFinalProds(9.f, {50}).empty());
}

// A batch rides the belt as groups and ends as products released k / n seconds apart at path point 3.
TEST_F(ScrapLineTest, ABatchBecomesScrapOnTheBeltThenProducts) {
    Line line = MakeLine();
    Frames(1);
    engine::GameObject* obj = line.station.shredder->scrapContainerPrefab.Instantiate(line.gen);
    auto* container = obj->GetComponent<ScrapContainer>();
    engine::Handle<ScrapContainer> alive(container);
    int pressAnims = 0;
    std::vector<engine::Handle<engine::Transform>> path(line.path.begin(), line.path.end());
    float releasing =
        container->Init(ScrapContainerParameters(4, 36.5f, {{3.f, 4.f}}), path, [&] { ++pressAnims; });
    EXPECT_FLOAT_EQ(releasing, 0.7f * 3.f);

    Seconds(1.f);
    auto scraps = engine::World::Current().FindObjectsOfType<game::Scrap>();
    ASSERT_EQ(scraps.size(), 24u);  // two groups of twelve out so far
    for (game::Scrap* s : scraps) {
        EXPECT_NEAR(s->transform().position().y, 0.7f, 1e-3f);  // on the belt's top plus 0.2
        engine::Vec2 uv = s->mesh->mesh().uv()[0];
        EXPECT_NEAR(uv.x, 0.3f, 1e-6f);
        EXPECT_NEAR(uv.y, 0.4f, 1e-6f);
    }

    // The last group is released at 1.4 s and rides 11 s.
    std::vector<int> appearedAt;  // frames after the press animation's call
    int pressFrame = -1;
    for (int frame = 0; frame < 60 * 14; ++frame) {
        int before = Live<FinalProduct>();
        Frames(1);
        if (pressAnims == 1 && pressFrame < 0) pressFrame = frame;
        for (int n = Live<FinalProduct>(); n > before; --n) appearedAt.push_back(frame - pressFrame);
    }
    EXPECT_FALSE(alive);
    EXPECT_EQ(pressAnims, 1);
    EXPECT_NEAR(float(pressFrame) / 60.f, 1.4f + 11.f - 1.f, 0.1f);
    ASSERT_EQ(appearedAt.size(), 5u);
    for (size_t k = 0; k < 5; ++k)
        EXPECT_NEAR(float(appearedAt[k]) / 60.f, 0.2f * float(k), 1.5f / 60.f) << k;
    std::vector<int> values;
    for (FinalProduct* p : engine::World::Current().FindObjectsOfType<FinalProduct>())
        values.push_back(p->Value());
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<int>{1, 5, 10, 10, 10}));
    EXPECT_EQ(Live<game::Scrap>(), 0);
}

// Under a kilogram: no group, no product, no press animation, and nothing left behind.
TEST_F(ScrapLineTest, ABatchUnderAKilogramMakesNothing) {
    Line line = MakeLine();
    engine::GameObject* obj = line.station.shredder->scrapContainerPrefab.Instantiate(line.gen);
    engine::Handle<engine::GameObject> alive(obj);
    bool pressed = false;
    std::vector<engine::Handle<engine::Transform>> path(line.path.begin(), line.path.end());
    float releasing = obj->GetComponent<ScrapContainer>()->Init(
        ScrapContainerParameters(1, 0.8f, {{1.f, 1.f}}), path, [&] { pressed = true; });
    EXPECT_FLOAT_EQ(releasing, 0.f);
    Seconds(13.f);
    EXPECT_FALSE(pressed);
    EXPECT_FALSE(alive);
    EXPECT_EQ(Live<game::ScrapGroup>(), 0);
    EXPECT_EQ(Live<FinalProduct>(), 0);
}

// The product slide ends exactly at its target, 2 forward and up to 4 right, whatever the frame times.
TEST_F(ScrapLineTest, ProductSlideEndsOnItsTarget) {
    for (float dt : {1.f / 60.f, 0.07f, 0.3f}) {
        SCOPED_TRACE(dt);
        engine::GameObject* obj =
            engine::Template::Named("TestProduct5").Instantiate({1.f, 0.f, 1.f}, engine::kIdentity);
        auto* product = obj->GetComponent<FinalProduct>();
        engine::Vec3 before = obj->transform().position();
        product->Play();
        Frames(int(1.f / dt) + 2, dt);
        engine::Vec3 moved = obj->transform().position() - before;
        EXPECT_NEAR(moved.z, 2.f, 1e-4f);
        EXPECT_GE(moved.x, 0.f);
        EXPECT_LE(moved.x, 4.f + 1e-4f);
        ASSERT_TRUE(product->aura);
        EXPECT_NEAR(product->aura->transform().position().z, obj->transform().position().z, 1e-4f);
        EXPECT_NEAR(product->aura->transform().position().y, obj->transform().position().y - 0.5f, 1e-4f);
        engine::Destroy(&product->aura->gameObject());
        engine::Destroy(obj);
    }
}

// Arrow keys step a piece's palette cell, wrapping at the palette's edges; one key per frame counts.
TEST_F(ScrapLineTest, ArrowKeysStepThePaletteCellAndWrap) {
    struct Case {
        std::vector<engine::Key> held;
        engine::Vec2 from, to;
        const char* line;
    };
    using engine::Key;
    const Case cases[] = {
        {{Key::Up}, {1.f, 10.f}, {1.f, 1.f}, "UpArrow"},
        {{Key::Down}, {4.f, 1.f}, {4.f, 10.f}, "DownArrow"},
        {{Key::Right}, {10.f, 3.f}, {1.f, 3.f}, "RightArrow"},
        {{Key::Left}, {1.f, 3.f}, {10.f, 3.f}, "LeftArrow"},
        {{Key::Right, Key::Up}, {5.f, 5.f}, {5.f, 6.f}, "UpArrow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        engine::GameObject* obj = engine::Template::Named("TestScrap").Instantiate();
        auto* scrap = obj->GetComponent<game::Scrap>();
        scrap->coord = c.from;
        Frames(1);
        log.Clear();
        engine::RawInput raw;
        for (Key k : c.held) raw.keys[int(k)] = true;
        engine::Input::Feed(raw);
        engine::World::Current().Frame(engine::World::kHeadlessFrameTime);
        EXPECT_EQ(scrap->coord, c.to);
        EXPECT_EQ(log.Lines(), std::vector<std::string>{c.line});
        engine::Vec2 uv = scrap->mesh->mesh().uv()[0];
        EXPECT_NEAR(uv.x, 0.1f * c.to.x, 1e-6f);
        EXPECT_NEAR(uv.y, 0.1f * c.to.y, 1e-6f);
        engine::Destroy(obj);
        Frames(1);
    }
}

}  // namespace
