/*
 * Checks which quads the UI emits for a given state of its objects. Each test builds rectangles
 * under the fixture's canvas, changes a property and calls Quads() again, since an earlier result
 * is a snapshot that does not follow later changes. Position, colour, texture coordinates and
 * order are compared, and an object that should not be seen must yield no quad at all.
 */
#include <gtest/gtest.h>

#include "ui_fixture.h"

using namespace engine;
using engine::testing::UITest;

namespace {

// The canvas scale applies to offset and size alike: (10, 20) becomes (20, 40), and the far corner
// (10 + 100, 20 + 50) becomes (220, 140).
TEST_F(UITest, ImageQuadCoversItsScreenRectangleInSiblingOrder) {
    canvas->SetConstantScale(2.f);
    GameObject* back = Rect("back", {0, 0}, {100, 50}, {10, 20});
    back->AddComponent<Image>()->SetColor(Color::Red());
    GameObject* front = Rect("front", {0, 0}, {10, 10});
    front->AddComponent<Image>()->SetColor(Color::Blue());

    auto q = Quads();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].color, Color::Red());
    EXPECT_EQ(q[0].min, (Vec2{20, 40}));
    EXPECT_EQ(q[0].max, (Vec2{220, 140}));
    EXPECT_EQ(q[0].texture, nullptr) << "plain colour";

    back->transform().SetAsLastSibling();
    q = Quads();
    EXPECT_EQ(q[1].color, Color::Red());
    back->GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(Quads().size(), 1u);
}

TEST_F(UITest, HorizontalFillShowsThatFractionFromTheLeft) {
    GameObject* bar = Rect("bar", {0, 0}, {200, 20});
    Image* img = bar->AddComponent<Image>();
    img->SetSprite(Sprite::Of(nullptr, {0.5f, 0.f}, {1.f, 1.f}));  // right half of a picture
    img->SetFill(ImageFill::Horizontal);
    // Width and texture are cut by the same fraction: at 0.25 the bar ends at 200 * 0.25 = 50 and
    // u at 0.5 + 0.5 * 0.25 = 0.625. An amount of 1.5 is clamped to 1.
    struct {
        float amount, maxX, maxU;
    } cases[] = {{1.f, 200.f, 1.f}, {0.25f, 50.f, 0.625f}, {1.5f, 200.f, 1.f}};
    for (auto& c : cases) {
        img->SetFillAmount(c.amount);
        auto q = Quads();
        ASSERT_EQ(q.size(), 1u);
        EXPECT_FLOAT_EQ(q[0].min.x, 0.f);
        EXPECT_FLOAT_EQ(q[0].max.x, c.maxX) << c.amount;
        EXPECT_FLOAT_EQ(q[0].uvMin.x, 0.5f);
        EXPECT_FLOAT_EQ(q[0].uvMax.x, c.maxU) << c.amount;
    }
    img->SetFillAmount(0.f);
    EXPECT_TRUE(Quads().empty());
}

// The leaf's own alpha and both groups multiply: 0.8 * 0.5 * 0.5 = 0.2. GroupAlpha leaves out the
// graphic's own colour and gives 0.25.
TEST_F(UITest, GroupAlphaMultipliesThroughNesting) {
    GameObject* outer = Rect("outer", {0, 0}, {100, 100});
    GameObject* inner = Rect("inner", {0, 0}, {50, 50}, {}, &outer->transform());
    GameObject* leaf = Rect("leaf", {0, 0}, {10, 10}, {}, &inner->transform());
    leaf->AddComponent<Image>()->SetColor(Color(1, 1, 1, 0.8f));
    CanvasGroup* a = outer->AddComponent<CanvasGroup>();
    CanvasGroup* b = inner->AddComponent<CanvasGroup>();
    a->SetAlpha(0.5f);
    b->SetAlpha(0.5f);
    ASSERT_EQ(Quads().size(), 1u);
    EXPECT_FLOAT_EQ(Quads()[0].color.a, 0.2f);
    EXPECT_FLOAT_EQ(GroupAlpha(*leaf), 0.25f);

    b->SetEnabled(false);
    EXPECT_FLOAT_EQ(Quads()[0].color.a, 0.4f) << "a disabled group has no effect";
    a->SetAlpha(0.f);
    EXPECT_TRUE(Quads().empty());
}

TEST_F(UITest, InactiveObjectsAndDisabledCanvasesDrawNothing) {
    GameObject* panel = Rect("panel", {0, 0}, {100, 100});
    panel->AddComponent<Image>();
    GameObject* child = Rect("child", {0, 0}, {10, 10}, {}, &panel->transform());
    child->AddComponent<Image>();
    EXPECT_EQ(Quads().size(), 2u);
    child->SetActive(false);
    EXPECT_EQ(Quads().size(), 1u);
    canvas->SetEnabled(false);
    EXPECT_TRUE(Quads().empty());
    // Enabled again first, so that the empty result below comes from the inactive object alone.
    canvas->SetEnabled(true);
    canvas->gameObject().SetActive(false);
    EXPECT_TRUE(Quads().empty());
}

}  // namespace
