/*
 * Checks that tweens drive UI properties to their exact end values, leave other properties alone
 * and can be stopped. Each test starts tweens on fixture objects, runs the world for a number of
 * frames and reads the properties back; 60 frames make one second.
 */
#include <gtest/gtest.h>

#include "engine/tween/transform_tweens.h"
#include "ui_fixture.h"

using namespace engine;
using engine::testing::UITest;

namespace {

// Each shortcut runs its property from the current value to the end, linearly here, over 0.5 s.
TEST_F(UITest, TweenShortcutsDriveUIProperties) {
    GameObject* obj = Rect("obj", {0, 0}, {100, 40}, {10, 20});
    UIRect* rect = obj->GetComponent<UIRect>();
    Image* img = obj->AddComponent<Image>();
    img->SetFill(ImageFill::Horizontal);
    img->SetFillAmount(0.f);
    CanvasGroup* group = obj->AddComponent<CanvasGroup>();
    Text* text = Rect("label", {0, 0}, {10, 10})->AddComponent<Text>();

    tween::FadeTo(*group, 0.f, 0.5f).WithEase(Ease::Linear);
    tween::FadeTo(*text, 0.f, 0.5f).WithEase(Ease::Linear);
    tween::ColorTo(*img, Color(0, 0, 1, 0.5f), 0.5f).WithEase(Ease::Linear);
    tween::FillTo(*img, 1.f, 0.5f).WithEase(Ease::Linear);
    // Position and size run together on the same rectangle, so neither may cancel the other.
    tween::AnchorMoveTo(*rect, {110, 120}, 0.5f).WithEase(Ease::Linear);
    tween::SizeTo(*rect, {200, 80}, 0.5f).WithEase(Ease::Linear);

    world.RunFrames(15);  // a quarter second: half way
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-3f);
    EXPECT_NEAR(text->alpha(), 0.5f, 1e-3f);
    EXPECT_NEAR(img->color().r, 0.5f, 1e-3f);
    // Alpha goes from 1 to 0.5, so half way is 0.75; likewise x is between 10 and 110 at 60.
    EXPECT_NEAR(img->color().a, 0.75f, 1e-3f);
    EXPECT_NEAR(img->fillAmount(), 0.5f, 1e-3f);
    EXPECT_NEAR(rect->anchoredPosition().x, 60.f, 1e-2f);
    EXPECT_NEAR(rect->sizeDelta().y, 60.f, 1e-2f);

    // This passes the end at 30 frames by 15, so the values must stop at the target and not
    // overshoot.
    world.RunFrames(30);
    EXPECT_FLOAT_EQ(group->alpha(), 0.f);
    EXPECT_FLOAT_EQ(text->alpha(), 0.f);
    EXPECT_EQ(img->color(), Color(0, 0, 1, 0.5f));
    EXPECT_FLOAT_EQ(img->fillAmount(), 1.f);
    EXPECT_EQ(rect->anchoredPosition(), (Vec2{110, 120}));
    EXPECT_EQ(rect->sizeDelta(), (Vec2{200, 80}));
}

TEST_F(UITest, SingleAxisMovesKeepTheOtherAxis) {
    UIRect* rect = Rect("obj", {0, 0}, {100, 40}, {10, 20})->GetComponent<UIRect>();
    tween::AnchorMoveXTo(*rect, -50.f, 0.2f);
    tween::AnchorMoveYTo(*rect, 70.f, 0.4f);
    // The tweens end after 12 and 24 frames. Each must write only its own axis, or it would undo
    // the other's progress.
    world.RunFrames(30);
    EXPECT_EQ(rect->anchoredPosition(), (Vec2{-50, 70}));
}

TEST_F(UITest, RectangleTweensStopWithTheirRectOrTheirTransform) {
    UIRect* rect = Rect("obj", {0, 0}, {100, 40})->GetComponent<UIRect>();
    for (const Object* stopper :
         {static_cast<const Object*>(rect), static_cast<const Object*>(&rect->transform())}) {
        rect->SetAnchoredPosition({0, 0});
        tween::AnchorMoveYTo(*rect, 100.f, 1.f);
        tween::ScaleTo(rect->transform(), 2.f, 1.f);
        world.RunFrames(6);
        // The move belongs to both the rectangle and its transform, the scaling to the transform
        // alone. Stopping by rectangle therefore ends one tween, by transform two.
        EXPECT_EQ(tween::StopAll(stopper), stopper == rect ? 1 : 2);
        float y = rect->anchoredPosition().y;
        EXPECT_GT(y, 0.f);
        world.RunFrames(6);
        EXPECT_EQ(rect->anchoredPosition().y, y) << "stopped";
        // After the first pass the scaling is still running; ending it keeps it out of the next
        // pass's count.
        tween::StopAll(&rect->transform());
    }
}

}  // namespace
