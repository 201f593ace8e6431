/*
 * Builds the loading panel by hand under a canvas and reads back its caption, picture, colour and
 * bar offset. SetUp assigns the panel's fields, and a test then calls one of two forms of Init:
 * one takes a scene load and a first-load flag, the other a callback that runs when the bar ends.
 * Game time moves on only through Seconds, so a value read right after Init is the state before a
 * frame has run. The bar is 500 wide, so an offset of -500 is empty and 0 is full.
 */
#include <gtest/gtest.h>

#include "content/base/looks.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/ui/SceneLoadingPanel.h"
#include "game/ui/canvas_fixture.h"

namespace {

class SceneLoadingPanelTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::BuildScope scope;
        engine::GameObject* canvas = gametest::CreateCanvas();
        engine::GameObject* obj = content::UIFill("Loading", canvas);
        panel = obj->AddComponent<game::SceneLoadingPanel>();
        panel->canvasGroup = obj->AddComponent<engine::CanvasGroup>();
        panel->splashImage = content::AddImage(content::UIFill("Splash", obj), engine::Color::White());
        panel->loadingText = content::UIFill("Caption", obj)->AddComponent<engine::Text>();
        engine::GameObject* bar =
            content::UIObject("Bar", obj, {0.5f, 0.f}, {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 50.f}, {500.f, 20.f});
        panel->progressBar = content::AddImage(bar, engine::Color::Black());
        panel->barFill = content::AddImage(content::UIFill("Fill", bar), engine::Color::White());
        panel->firstLoadSplash = content::GradientSprite({engine::Color::Red(), engine::Color::Black()});
        panel->locationLoadSplash = content::GradientSprite({engine::Color::Blue(), engine::Color::Black()});
    }
    // Copies of the splash still on screen, in sibling order above the splash itself.
    int Copies() {
        // Only direct children of the panel are searched, and a copy is known by the "(Clone)" in
        // its name.
        int n = 0;
        for (auto* child : panel->transform().children())
            if (child->gameObject().name().find("(Clone)") != std::string::npos) ++n;
        return n;
    }
    game::SceneLoadingPanel* panel = nullptr;
};

TEST_F(SceneLoadingPanelTest, WithoutAnOperationShowsTheSplashAndAnEmptyBar) {
    panel->Init(nullptr, false);
    EXPECT_EQ(panel->loadingText->text(), "Moving to the new branch");
    EXPECT_EQ(panel->splashImage->sprite(), panel->locationLoadSplash);
    EXPECT_EQ(panel->OffsetX(), -500.f);
    EXPECT_EQ(world.RoutineCount(), 0u);
    panel->Init(nullptr, true);
    EXPECT_EQ(panel->loadingText->text(), "Loading");
    EXPECT_EQ(panel->splashImage->sprite(), panel->firstLoadSplash);
}

// The load is complete before Init sees it, yet the bar must not jump: it is still empty right
// after Init and full 0.5 s later.
TEST_F(SceneLoadingPanelTest, ALoadDoneAtOnceFillsTheBarWithinAGlide) {
    auto op = std::make_shared<engine::SceneLoad>();
    op->isDone = true;
    op->progress = 1.f;
    panel->Init(op, true);
    EXPECT_EQ(panel->OffsetX(), -500.f);
    Seconds(0.5f);
    EXPECT_NEAR(panel->OffsetX(), 0.f, 1e-3f);
}

TEST_F(SceneLoadingPanelTest, DayChangePicturesFadeInListOrder) {
    for (int i = 0; i < 4; ++i)
        panel->dayChangeSplashes.push_back(
            content::GradientSprite({engine::Color(0.2f * float(i), 0.f, 0.f), engine::Color::Black()}));
    int called = 0;
    panel->Init([&] { ++called; });
    EXPECT_EQ(panel->loadingText->text(), "Bringing new junk");
    EXPECT_EQ(panel->splashImage->color(), engine::Color::Black());
    ASSERT_EQ(Copies(), 4);
    // The copy of picture 0 lies on top.
    int top = panel->splashImage->transform().GetSiblingIndex() + 4;
    // The copies lie in reverse list order, so the highest of the four is the first to fade and
    // uncovers the next picture.
    auto* topImage = panel->transform().GetChild(top)->gameObject().GetComponent<engine::Image>();
    EXPECT_EQ(topImage->sprite(), panel->dayChangeSplashes[0]);

    // Fades start at 1.7, 3.2, 4.7 and 6.2 s and last 0.5 s.
    struct Check {
        float at;
        int copies;
    };
    float t = 0.f;
    // The first time is 0.05 s before the first fade starts, the others 0.05 s after a fade ends:
    // the one from 1.7 s is over at 2.2 s, so three copies are left at 2.25 s.
    for (Check c : {Check{1.65f, 4}, Check{2.25f, 3}, Check{3.75f, 2}, Check{5.25f, 1}, Check{6.75f, 0}}) {
        // Seconds takes a span, not a time, so the second check plays 2.25 - 1.65 = 0.6 s.
        Seconds(c.at - t);
        t = c.at;
        EXPECT_EQ(Copies(), c.copies) << "at " << c.at;
    }
    EXPECT_EQ(called, 1) << "the bar ends at 6.2 s";
    EXPECT_NEAR(panel->OffsetX(), 0.f, 1e-3f);
}

TEST_F(SceneLoadingPanelTest, WithoutPicturesOnlyTheBarRuns) {
    int called = 0;
    panel->Init([&] { ++called; });
    EXPECT_EQ(panel->splashImage->color(), engine::Color::Black());
    EXPECT_EQ(Copies(), 0);
    // Half of the 500 is covered at 3.2 s, which fits an even run from 0.2 s to 6.2 s; the 3.1 s
    // played next end just past it, at 6.3 s.
    Seconds(3.2f);
    EXPECT_NEAR(panel->OffsetX(), -250.f, 5.f);
    Seconds(3.1f);
    EXPECT_EQ(called, 1);
}

}  // namespace
