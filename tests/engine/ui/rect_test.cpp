/*
 * Checks where UI rectangles land, in canvas units through rect() and in pixels through
 * screenRect(). The tests change the screen, the canvas or an object and read the result back with
 * no frame run in between, so the layout must follow a change as soon as it is asked for. Canvas
 * scaling is tested on its own, then placement by anchors, pivots, corner offsets, local scale and
 * row order. The expected numbers are worked out by hand from the sizes set in the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "ui_fixture.h"

using namespace engine;
using engine::testing::ExpectRectNear;
using engine::testing::UITest;

namespace {

// The expected rectangle is a function of the canvas size because anchors at 1 or 0.5 hang on the
// right, top or middle of the canvas. `size` goes to SetSizeDelta, so it may be negative when the
// anchors are apart.
struct AnchorCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    // Expected rectangle in canvas units, given the canvas size.
    std::function<Rect2D(Vec2)> expected;
};

const AnchorCase kAnchorCases[] = {
    {"lower-left",
     {0, 0},
     {0, 0},
     {0, 0},
     {10, 20},
     {100, 50},
     [](Vec2) {
         return Rect2D{{10, 20}, {110, 70}};
     }},
    {"lower-right",
     {1, 0},
     {1, 0},
     {1, 0},
     {-10, 20},
     {100, 50},
     [](Vec2 c) {
         // On an 800 wide canvas the anchor is at x = 800 and the position moves the pivot to 790.
         // Pivot x = 1 makes that the right edge, so the rectangle runs from 690 to 790.
         return Rect2D{{c.x - 110, 20}, {c.x - 10, 70}};
     }},
    {"upper-left",
     {0, 1},
     {0, 1},
     {0, 1},
     {10, -20},
     {100, 50},
     [](Vec2 c) {
         return Rect2D{{10, c.y - 70}, {110, c.y - 20}};
     }},
    {"upper-right",
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -20},
     {100, 50},
     [](Vec2 c) {
         return Rect2D{{c.x - 110, c.y - 70}, {c.x - 10, c.y - 20}};
     }},
    {"centre, pivot at a corner",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {0, 0},
     {100, 50},
     [](Vec2 c) {
         // The pivot (0, 0) puts the lower-left corner, not the middle, on the canvas centre:
         // (400, 300) to (500, 350) at 800 x 600.
         return Rect2D{c * 0.5f, c * 0.5f + Vec2{100, 50}};
     }},
    // Stretched: sizeDelta is what the rectangle adds to the anchor area.
    {"stretched",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-20, -40},
     [](Vec2 c) {
         // The anchor area is the whole canvas, so 800 wide becomes 800 - 20 = 780. The central
         // pivot splits the loss evenly, 10 at the left and 10 at the right; likewise 20 below and
         // 20 above.
         return Rect2D{{10, 20}, {c.x - 10, c.y - 20}};
     }},
    {"stretched across the top",
     {0, 1},
     {1, 1},
     {0.5f, 1},
     {0, -5},
     {0, 30},
     [](Vec2 c) {
         // The anchors meet in y, so there sizeDelta is the plain height. Pivot y = 1 puts the top
         // edge at 600 - 5 = 595 and the bottom at 565.
         return Rect2D{{0, c.y - 35}, {c.x, c.y - 5}};
     }},
};

TEST_F(UITest, AnchorsAndPivotsPlaceRectanglesAtTwoScaleFactors) {
    canvas->SetReferenceResolution({800, 600});
    for (Vec2 screen : {Vec2{800, 600}, Vec2{1600, 1200}}) {
        Screen::SetSize(int(screen.x), int(screen.y));
        float s = screen.x / 800.f;
        // Both screens have the shape of the reference, so width and height agree on the scale: 1,
        // then 1600 / 800 = 2.
        ASSERT_FLOAT_EQ(canvas->scaleFactor(), s);
        Vec2 canvasSize{800, 600};  // the reference resolution, whatever the screen
        for (const AnchorCase& c : kAnchorCases) {
            GameObject* obj = CreateObject(c.name, &canvas->transform());
            UIRect* r = obj->AddComponent<UIRect>();
            r->SetAnchors(c.anchorMin, c.anchorMax);
            r->SetPivot(c.pivot);
            r->SetAnchoredPosition(c.position);
            r->SetSizeDelta(c.size);
            Rect2D want = c.expected(canvasSize);
            std::string what = std::string(c.name) + " at scale " + std::to_string(s);
            ExpectRectNear(r->rect(), want, what);
            EXPECT_NEAR(r->width(), want.width(), 1e-3f) << what;
            EXPECT_NEAR(r->height(), want.height(), 1e-3f) << what;
            // Only the pixel rectangle grows with the screen; the one in canvas units is the same
            // at both scales.
            ExpectRectNear(r->screenRect(), Rect2D{want.min * s, want.max * s}, what);
            Destroy(obj);
        }
        world.RunFrames(1);
    }
}

TEST_F(UITest, ScaleFactorBlendsWidthAndHeightByMatch) {
    Screen::SetSize(1600, 600);  // twice as wide as the reference, as high
    // The width ratio is 1600 / 800 = 2 and the height ratio 600 / 600 = 1. Match 0 takes the
    // first, match 1 the second, and 0.5 their geometric mean, sqrt(2 * 1), not the average 1.5.
    struct {
        float match, expected;
    } cases[] = {{0.f, 2.f}, {1.f, 1.f}, {0.5f, std::sqrt(2.f)}};
    for (auto& c : cases) {
        canvas->SetReferenceResolution({800, 600}, c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-5f) << "match " << c.match;
        EXPECT_NEAR(canvas->canvasRect().width(), 1600.f / c.expected, 1e-3f);
    }
    // A constant scale replaces the reference resolution: the screen is still 1600 x 600, yet the
    // factor is exactly 3.
    canvas->SetConstantScale(3.f);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 3.f);
}

TEST_F(UITest, AFittedResolutionKeepsItsWholeRectangleOnEveryShape) {
    canvas->SetFitResolution({1280, 720});
    // Wide, narrow, upright, square-ish: the canvas covers the reference (turned upright with the
    // screen) and matches it along one side.
    struct {
        // The scale is the smaller of the two side ratios. For 2560 x 1080 these are 2 and 1.5, so
        // 1.5 wins and the canvas is about 1706.7 x 720. For 1080 x 2340 the reference counts as
        // 720 x 1280, giving 1.5 and 1.83.
        int w, h;
        float scale;
    } cases[] = {{1280, 720, 1.f}, {2560, 1080, 1.5f}, {2560, 600, 600.f / 720.f}, {1024, 768, 0.8f},
                 {720, 1280, 1.f}, {1080, 2340, 1.5f}, {768, 1024, 0.8f},          {640, 360, 0.5f}};
    for (auto& c : cases) {
        Screen::SetSize(c.w, c.h);
        std::string what = std::to_string(c.w) + " x " + std::to_string(c.h);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << what;
        Vec2 size = canvas->canvasRect().size();
        // Comparing short and long sides lets the same checks serve wide and upright screens.
        float shortSide = std::min(size.x, size.y), longSide = std::max(size.x, size.y);
        EXPECT_GE(shortSide, 720.f - 1e-2f) << what;
        EXPECT_GE(longSide, 1280.f - 1e-2f) << what;
        EXPECT_TRUE(std::abs(shortSide - 720.f) < 1e-2f || std::abs(longSide - 1280.f) < 1e-2f) << what;
    }
}

TEST_F(UITest, BelowTheMinimumScaleTheCanvasStopsShrinkingAndSaysSoOnce) {
    std::vector<std::string> lines;
    int sink = Log::AddSink([&](const LogEntry& e) { lines.push_back(e.text); });
    canvas->SetFitResolution({1280, 720});
    canvas->SetMinScale(0.5f);
    // This is exactly 1280 x 720 times the minimum of 0.5, so the limit is reached but not passed.
    Screen::SetSize(640, 360);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_TRUE(lines.empty()) << "a window just large enough is not too small";
    Screen::SetSize(320, 240);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    // The natural factor ignores the minimum: 320 / 1280 = 0.25 is smaller than 240 / 720 = 0.33.
    EXPECT_NEAR(canvas->naturalScaleFactor(), 0.25f, 1e-6f);
    // Reading the factor again on the same small screen must not log a second line.
    canvas->scaleFactor();
    // The sink holds a reference to the local `lines`, so it has to go before the test returns. It
    // is removed ahead of the ASSERT, which can return early.
    Log::RemoveSink(sink);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("320 x 240"), std::string::npos) << lines[0];
    // The message also names the smallest window that would do, 1280 x 720 at scale 0.5.
    EXPECT_NE(lines[0].find("640 x 360"), std::string::npos) << lines[0];
}

TEST_F(UITest, ChildAnchorsToItsParentsRectangle) {
    GameObject* parent = Rect("parent", {0, 0}, {200, 100}, {100, 100});
    GameObject* child = CreateObject("child", &parent->transform());
    UIRect* r = child->AddComponent<UIRect>();
    r->SetAnchors({1, 0.5f}, {1, 0.5f});
    r->SetPivot({0, 0.5f});
    r->SetAnchoredPosition({5, 0});
    r->SetSizeDelta({20, 10});
    // The parent spans (100, 100) to (300, 200), so the anchor is its right edge at mid-height,
    // (300, 150). Moving 5 right gives x = 305, and pivot y = 0.5 spreads the height of 10 around
    // 150.
    ExpectRectNear(r->rect(), {{305, 145}, {325, 155}});

    // Moving the pivot keeps position and size, so the rectangle moves (callers compensate).
    r->SetPivot({0, 0});
    ExpectRectNear(r->rect(), {{305, 150}, {325, 160}});

    // An object without a UIRect takes its parent's rectangle.
    GameObject* plain = CreateObject("plain", &parent->transform());
    GameObject* inner = CreateObject("inner", &plain->transform());
    inner->AddComponent<UIRect>()->Stretch();
    ExpectRectNear(inner->GetComponent<UIRect>()->rect(), {{100, 100}, {300, 200}});
}

TEST_F(UITest, CornerOffsetsMoveOneCornerAndKeepTheOther) {
    GameObject* parent = Rect("parent", {0, 0}, {100, 100});
    GameObject* obj = CreateObject("obj", &parent->transform());
    UIRect* r = obj->AddComponent<UIRect>();
    r->SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
    r->SetPivot({0.3f, 0.7f});  // offsets do not depend on the pivot
    r->SetOffsetMin({-5, -5});
    r->SetOffsetMax({5, 5});
    // The anchor area is 20 to 80 on both axes, and the offsets push each corner out by 5.
    ExpectRectNear(r->rect(), {{15, 15}, {85, 85}});
    EXPECT_NEAR(r->offsetMin().x, -5.f, 1e-5f);
    EXPECT_NEAR(r->offsetMax().y, 5.f, 1e-5f);

    r->SetOffsetMin({0, 0});
    ExpectRectNear(r->rect(), {{20, 20}, {85, 85}});
    r->SetOffsetMax({0, 0});
    ExpectRectNear(r->rect(), {{20, 20}, {80, 80}}, "both corners on the anchor area");

    // A stretched bar emptied and half-filled by its right edge alone.
    GameObject* bar = CreateObject("bar", &parent->transform());
    UIRect* fill = bar->AddComponent<UIRect>();
    fill->Stretch();
    // The right edge starts at 100, so an offset of -100 brings it onto the left edge and -50
    // leaves half the bar.
    fill->SetOffsetMax({-100, 0});
    EXPECT_NEAR(fill->width(), 0.f, 1e-5f);
    // The setter takes both axes, so the current y is passed back to leave the top edge alone.
    fill->SetOffsetMax({-50, fill->offsetMax().y});
    ExpectRectNear(fill->rect(), {{0, 0}, {50, 100}});
}

TEST_F(UITest, LocalScaleScalesAboutThePivotForDrawingButNotLayout) {
    canvas->SetConstantScale(2.f);
    GameObject* panel = Rect("panel", {0, 0}, {100, 100}, {50, 50});  // pivot lower-left, at (50, 50)
    panel->transform().SetLocalScale({0.5f, 0.5f, 1.f});
    GameObject* child = Rect("child", {1, 1}, {20, 20}, {0, 0}, &panel->transform());  // pivot upper-right
    child->transform().SetLocalScale({2.f, 2.f, 1.f});

    ExpectRectNear(panel->GetComponent<UIRect>()->rect(), {{50, 50}, {150, 150}});
    // Scaling by 0.5 about the pivot (50, 50) shrinks the drawn panel to (50, 50)-(100, 100),
    // which is doubled into pixels. The layout rectangle above keeps its full 100 x 100.
    ExpectRectNear(panel->GetComponent<UIRect>()->screenRect(), {{100, 100}, {200, 200}});
    // The child's layout rect is (130,130)-(150,150); its own scale doubles it about (150,150) to
    // (110,110)-(150,150), and the panel's halves that about (50,50): (80,80)-(100,100), x2 pixels.
    ExpectRectNear(child->GetComponent<UIRect>()->rect(), {{130, 130}, {150, 150}});
    ExpectRectNear(child->GetComponent<UIRect>()->screenRect(), {{160, 160}, {200, 200}});
}

TEST_F(UITest, HorizontalRowPlacesActiveChildrenSideBySide) {
    GameObject* rowObj = Rect("row", {0, 0}, {200, 60});
    HorizontalRow* row = rowObj->AddComponent<HorizontalRow>();
    row->spacing = 10.f;
    row->paddingLeft = 5.f;
    GameObject* a = Rect("a", {0.5f, 0.5f}, {30, 20}, {999, 999}, &rowObj->transform());
    GameObject* hidden = Rect("hidden", {0.5f, 0.5f}, {70, 20}, {}, &rowObj->transform());
    GameObject* b = Rect("b", {0, 0}, {40, 20}, {}, &rowObj->transform());
    GameObject* c = Rect("c", {1, 1}, {50, 20}, {}, &rowObj->transform());
    hidden->SetActive(false);

    // The row starts after the padding of 5 and centres the height of 20 in its 60, hence y from
    // 20 to 40.
    ExpectRectNear(a->GetComponent<UIRect>()->rect(), {{5, 20}, {35, 40}}, "anchors and position ignored");
    // 5 + 30 + 10 = 45: the inactive child takes neither width nor spacing, or this one would
    // start at 125.
    ExpectRectNear(b->GetComponent<UIRect>()->rect(), {{45, 20}, {85, 40}});
    ExpectRectNear(c->GetComponent<UIRect>()->rect(), {{95, 20}, {145, 40}});

    // The 140 is 30 + 40 + 50 plus two gaps of 10, and the 195 is the row's width less its left
    // padding.
    row->alignment = RowAlignment::Center;  // 140 wide in 195: starts at 5 + 27.5
    ExpectRectNear(a->GetComponent<UIRect>()->rect(), {{32.5f, 20}, {62.5f, 40}});

    // Sibling order is row order.
    c->transform().SetAsFirstSibling();
    row->alignment = RowAlignment::Left;
    ExpectRectNear(c->GetComponent<UIRect>()->rect(), {{5, 20}, {55, 40}});
    ExpectRectNear(a->GetComponent<UIRect>()->rect(), {{65, 20}, {95, 40}});
}

}  // namespace
