// The HUD's layout on the shipped content at every screen shape the game must hold: each element
// inside the screen, clear of every element shown with it (but for the pairs listed below), and
// every label at least 12 pixels tall.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/boot.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/common/GameCamera.h"
#include "game/game_fixture.h"
#include "game/ui/IndicatorUI.h"
#include "game/ui/StartPanel.h"
#include "game/ui/TutorialControl.h"
#include "game/ui/UIManager.h"
#include "game/ui/UpgradeInfoUI.h"
#include "game/ui/UpgradePanel.h"

namespace {

using engine::Rect2D;
using engine::Vec2;
using engine::Vec3;

// A screen size in pixels, as passed to Screen::SetSize.
struct Shape {
    int w, h;
};
// The list runs from very wide (2560 x 600, over 4 to 1) to tall phone shapes (1080 x 2340), with
// 640 x 360 as the smallest. A new shape added here gets all the checks without further changes.
const Shape kShapes[] = {{1280, 720}, {1920, 1080}, {2340, 1080}, {2560, 1080}, {2560, 600}, {1024, 768},
                         {800, 600},  {720, 1280},  {1080, 2340}, {768, 1024},  {640, 360}};

// Which screens of the game show an element: two elements meet only where they are both shown.
enum ScreenBit : unsigned { Start = 1, Play = 2, Upgrade = 4, GameOver = 8, All = 15 };

// Pairs shown together that may overlap, and why.
const std::pair<const char*, const char*> kAllowed[] = {
    {"bar", "day strip"},          // the bar waits, hidden, until the strip has gone
    {"day badge", "day strip"},    // the same
    {"FULL box", "OVERLOAD box"},  // one place, one message at a time
    {"upgrade card", "crane"},     // the reward pops up over the crane standing on the pad
};

// The largest crane with its magnet raised, around the point the camera follows.
const Vec3 kCraneMin{-1.4f, 0.f, -2.2f}, kCraneMax{1.4f, 3.4f, 2.8f};

// One measured piece of the HUD. The name is also the key looked up in kAllowed, so renaming an
// element means renaming it there too; screens is an OR of ScreenBit values.
struct Element {
    std::string name;
    unsigned screens;
    Rect2D rect;  // canvas units
};

// A pair matches in either order, so kAllowed lists it once.
bool Allowed(const std::string& a, const std::string& b) {
    for (auto& [x, y] : kAllowed)
        if ((a == x && b == y) || (a == y && b == x)) return true;
    return false;
}

// Takes the smaller minimum and the larger maximum on each axis. An inside-out rectangle therefore
// adds nothing, which HandPath and Crane use as their starting value.
Rect2D Union(Rect2D a, const Rect2D& b) {
    a.min = glm::min(a.min, b.min);
    a.max = glm::max(a.max, b.max);
    return a;
}

// A rectangle grown by `scale` about its pivot, as a pulsing transform scale draws it.
Rect2D Scaled(const Rect2D& r, Vec2 pivot, float scale) {
    // The pivot is a fraction of the size, and p is the point that stays put. A rectangle from 0
    // to 200 with pivot 0.5, scaled by 1.1, becomes -10 to 210.
    Vec2 p = r.min + r.size() * pivot;
    return {p + (r.min - p) * scale, p + (r.max - p) * scale};
}

float OverlapArea(const Rect2D& a, const Rect2D& b) {
    Vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max, b.max);
    // Both extents are tested before multiplying: for rectangles apart on both axes the two
    // differences are negative and their product would look like a real overlap. Touching edges
    // count as zero.
    return hi.x > lo.x && hi.y > lo.y ? (hi.x - lo.x) * (hi.y - lo.y) : 0.f;
}

std::string Describe(const Rect2D& r) {
    std::ostringstream s;
    s << "(" << r.min.x << ", " << r.min.y << ")-(" << r.max.x << ", " << r.max.y << ")";
    return s.str();
}

class LayoutTest : public gametest::GameTest {
protected:
    // The ASSERTs here stop the test body from running when the interface did not come up, so the
    // helpers below can use ui and canvas without checking them.
    void SetUp() override {
        GameTest::SetUp();
        content::Load({FERROUS_CONTENT_DIR, "", true, false});  // with the frame-rate readout
        content::BuildMainScene();
        Frames(2);
        ui = game::UIManager::Instance.Get();
        ASSERT_TRUE(ui);
        canvas = ui->gameObject().GetComponent<engine::Canvas>();
        ASSERT_TRUE(canvas);
    }
    void TearDown() override {
        engine::Layers::Reset();
        GameTest::TearDown();
    }

    // Paths are relative to the UIManager's object. A wrong path fails the test with its name and
    // gives null, which the callers turn into an empty rectangle so that the remaining elements
    // still get measured.
    engine::UIRect* RectAt(const std::string& path) {
        engine::Transform* t = ui->transform().Find(path);
        EXPECT_TRUE(t) << path;
        return t ? t->gameObject().GetComponent<engine::UIRect>() : nullptr;
    }
    Rect2D At(const std::string& path) {
        engine::UIRect* r = RectAt(path);
        return r ? r->rect() : Rect2D{};
    }
    // A rectangle placed where its panel shows it, put back afterwards.
    Rect2D AtPosition(const std::string& path, Vec2 position) {
        // Used for parts that are measured at another place than the one they rest in. The old
        // position is restored so that later measurements and shapes start from the same layout.
        engine::UIRect* r = RectAt(path);
        if (!r) return {};
        Vec2 was = r->anchoredPosition();
        r->SetAnchoredPosition(position);
        Rect2D out = r->rect();
        r->SetAnchoredPosition(was);
        return out;
    }
    // The part of a stretched label's rectangle its text covers.
    Rect2D TextExtent(const std::string& path) {
        engine::UIRect* r = RectAt(path);
        auto* text = r ? r->gameObject().GetComponent<engine::Text>() : nullptr;
        if (!text) return {};
        Rect2D box = r->rect();
        // The text is taken as centred in its box and no larger than it: a preferred size of 300 x
        // 80 in a box of 1000 x 60 counts as 300 x 60. Using the full stretched box would report
        // overlaps with empty space.
        Vec2 half = glm::min(text->preferredSize(), box.size()) * 0.5f;
        return {box.center() - half, box.center() + half};
    }
    // From the pop-up's lowest place to its highest, at the top of its pulse.
    Rect2D IndicatorTravel(game::IndicatorUI* indicator) {
        engine::UIRect* r = indicator->rectTransform.Get();
        Vec2 was = r->anchoredPosition();
        r->SetAnchoredPosition({was.x, indicator->lowY});
        Rect2D low = r->rect();
        r->SetAnchoredPosition({was.x, indicator->highY});
        Rect2D high = r->rect();
        r->SetAnchoredPosition(was);
        // The factor 1.1 is the peak of the indicator's pulse and must follow it if that changes.
        // Both ends share the same x, so their union also covers the whole way between them.
        return Union(Scaled(low, r->pivot(), 1.1f), Scaled(high, r->pivot(), 1.1f));
    }
    Rect2D HandPath() {
        auto* tutorial = ui->startPanel->gameObject().GetComponentInChildren<game::TutorialControl>(true);
        EXPECT_TRUE(tutorial && tutorial->point && !tutorial->points.empty());
        if (!tutorial || !tutorial->point) return {};
        engine::UIRect& hand = *tutorial->point;
        Vec2 was = hand.anchoredPosition();
        // Starts inside out, so the first union yields exactly the hand's first rectangle.
        Rect2D out{Vec2{1e9f}, Vec2{-1e9f}};
        for (Vec3 p : tutorial->points) {
            hand.SetAnchoredPosition({p.x, p.y});
            out = Union(out, hand.rect());
        }
        hand.SetAnchoredPosition(was);
        return out;
    }
    // The crane's box as the driving view frames it, in canvas units.
    Rect2D Crane() {
        auto* camera = game::GameCamera::Instance.Get();
        EXPECT_TRUE(camera && camera->_camera);
        if (!camera || !camera->_camera) return {};
        Rect2D out{Vec2{1e9f}, Vec2{-1e9f}};
        const Vec2 size = canvas->canvasRect().size();
        // The three bits of i pick the maximum or minimum on x, y and z, which visits all eight
        // corners: i = 5 takes the maximum x, minimum y and maximum z.
        for (int i = 0; i < 8; ++i) {
            Vec3 corner{(i & 1) ? kCraneMax.x : kCraneMin.x, (i & 2) ? kCraneMax.y : kCraneMin.y,
                        (i & 4) ? kCraneMax.z : kCraneMin.z};
            Vec3 v = camera->WorldToViewportPoint(camera->transform().position() + corner);
            // Viewport coordinates run from 0 to 1 across the view, so multiplying by the canvas
            // size gives canvas units that compare with the HUD's rectangles.
            out = Union(out, Rect2D{Vec2{v.x, v.y} * size, Vec2{v.x, v.y} * size});
        }
        return out;
    }

    // Measures everything anew for the current screen size, so call it after the layout and the
    // camera have settled. The screen bits decide who meets whom: the money is on all screens and
    // is compared with everything, while the crane has no GameOver bit and is not held against the
    // game-over box.
    std::vector<Element> Elements() {
        game::UpgradePanel& upgrade = *ui->upgradePanel;
        return {
            {"money", All, At("Money")},
            {"fps readout", All, At("FPS")},
            {"crane", Start | Play | Upgrade, Crane()},
            {"title", Start, TextExtent("StartPanel/Title")},
            {"hint", Start, At("StartPanel/Tutor")},
            {"hand's path", Start, HandPath()},
            {"bar", Play, Union(At("GameplayPanel/ProgressBar/Bar"), At("GameplayPanel/ProgressBar/Icon"))},
            {"day badge", Play, At("GameplayPanel/ProgressBar/Day")},
            {"day strip", Play, At("GameplayPanel/DayStrip")},
            {"first-run hint", Play, At("GameplayPanel/Hint")},
            {"next-day button", Play,
             AtPosition("GameplayPanel/NextDay",
                        {0.f, RectAt("GameplayPanel/NextDay")->anchoredPosition().y})},
            {"FULL box", Play | Upgrade, IndicatorTravel(ui->fullIndicatorUI.Get())},
            {"OVERLOAD box", Play | Upgrade, IndicatorTravel(ui->overloadIndicatorUI.Get())},
            {"upgrade strip", Upgrade, AtPosition("UpgradePanel/Bottom", {0.f, 0.f})},
            {"upgrade card", Upgrade,
             upgrade.upgradeInfoUI
                 ? AtPosition("UpgradePanel/Top/UpgradeInfo", game::UpgradePanel::kCardShown)
                 : Rect2D{}},
            {"game-over box", GameOver, At("GameOverPanel/Fail")},
        };
    }

    game::UIManager* ui = nullptr;
    engine::Canvas* canvas = nullptr;
};

TEST_F(LayoutTest, EveryShapeKeepsTheHudInsideApartAndLegible) {
    auto* camera = game::GameCamera::Instance.Get();
    ASSERT_TRUE(camera);
    for (const Shape& shape : kShapes) {
        engine::Screen::SetSize(shape.w, shape.h);
        // The crane is measured through the camera, so the view has to be set for the new shape
        // first; the wait that follows gives it time to settle.
        camera->SetVehicleOffset();
        Seconds(1.1f);
        const std::string at = std::to_string(shape.w) + " x " + std::to_string(shape.h);
        const Rect2D screen = canvas->canvasRect();
        const std::vector<Element> elements = Elements();
        std::string table;
        // The full table goes into each overlap message, because moving one element usually means
        // knowing where its neighbours are.
        for (const Element& e : elements) table += "  " + e.name + " " + Describe(e.rect) + "\n";

        for (const Element& e : elements) {
            EXPECT_TRUE(e.rect.min.x >= screen.min.x - 0.5f && e.rect.min.y >= screen.min.y - 0.5f &&
                        e.rect.max.x <= screen.max.x + 0.5f && e.rect.max.y <= screen.max.y + 0.5f)
                << at << ": " << e.name << " " << Describe(e.rect) << " leaves the screen "
                << Describe(screen);
            // An element with no size would pass the overlap check unnoticed, since it covers
            // nothing.
            EXPECT_GT(e.rect.width(), 0.f) << at << ": " << e.name << " has no size";
        }
        for (size_t i = 0; i < elements.size(); ++i)
            for (size_t j = i + 1; j < elements.size(); ++j) {
                const Element &a = elements[i], &b = elements[j];
                // Title (1) and bar (2) share no bit and are skipped; crane (1 | 2 | 4) and
                // upgrade strip (4) share one and are compared.
                if (!(a.screens & b.screens) || Allowed(a.name, b.name)) continue;
                EXPECT_LE(OverlapArea(a.rect, b.rect), 0.5f)
                    << at << ": " << a.name << " " << Describe(a.rect) << " overlaps " << b.name << " "
                    << Describe(b.rect) << "\n"
                    << table;
            }
        // Font sizes are in canvas units, and the scale factor turns them into pixels: at a factor
        // of 0.5 a label needs size 24 to reach 12 pixels. Passing true takes in the labels of
        // hidden panels as well.
        const float scale = canvas->scaleFactor();
        for (const engine::Text* text : ui->gameObject().GetComponentsInChildren<engine::Text>(true))
            EXPECT_GE(text->fontSize() * scale, 12.f - 1e-3f)
                << at << ": \"" << text->text() << "\" on " << text->gameObject().name();
    }
}

TEST_F(LayoutTest, AWindowSmallerThanTheHudNeedsKeepsTheTextLegibleAndSaysSoOnce) {
    // Two different sizes, both too small, must give one warning between them. At these sizes
    // legible text is the sole demand; elements may overlap or leave the screen.
    engine::Screen::SetSize(320, 240);
    Frames(3);
    engine::Screen::SetSize(300, 200);
    Frames(3);
    EXPECT_EQ(log.Count("is smaller than the interface needs"), 1);
    const float scale = canvas->scaleFactor();
    for (const engine::Text* text : ui->gameObject().GetComponentsInChildren<engine::Text>(true))
        EXPECT_GE(text->fontSize() * scale, 12.f - 1e-3f) << text->gameObject().name();
}

}  // namespace
