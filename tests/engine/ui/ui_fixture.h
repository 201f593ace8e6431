#pragma once
// A world with an 800 x 600 screen, a canvas, and helpers to build rectangles and touch the screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/core.h"
#include "engine/ui/ui.h"

namespace engine::testing {

class UITest : public ::testing::Test {
protected:
    UITest() {
        Input::Reset();
        Screen::SetSize(800, 600);
        GameObject* obj = CreateObject("Canvas");
        canvas = obj->AddComponent<Canvas>();
    }
    ~UITest() override {
        Input::Reset();
        Screen::SetSize(1280, 720);
    }

    // An object with a UIRect anchored at `anchor` (also its pivot), of `size`, at `pos`.
    GameObject* Rect(const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos = Vec2{0.f},
                     Transform* parent = nullptr) {
        GameObject* obj = CreateObject(name, parent ? parent : &canvas->transform());
        obj->AddComponent<UIRect>()->Place(anchor, size, pos);
        return obj;
    }
    // One frame with touch 0 down at p (or up).
    void TouchDown(Vec2 p) { Feed(true, p); }
    void TouchUp() { Feed(false, Vec2{0.f}); }
    void Tap(Vec2 p) {
        TouchDown(p);
        TouchUp();
    }
    void Feed(bool down, Vec2 p) {
        RawInput raw;
        raw.touchDown = down;
        raw.touchPosition = p;
        Input::Feed(raw);
        world.Frame(World::kHeadlessFrameTime);
    }
    std::vector<OverlayQuad> Quads() {
        OverlayBatch batch;
        UISystem::Get().FillOverlay(batch);
        return batch.quads();
    }

    World world;
    Canvas* canvas = nullptr;
};

inline void ExpectRectNear(const Rect2D& got, const Rect2D& want, const std::string& what = "") {
    EXPECT_NEAR(got.min.x, want.min.x, 1e-3f) << what;
    EXPECT_NEAR(got.min.y, want.min.y, 1e-3f) << what;
    EXPECT_NEAR(got.max.x, want.max.x, 1e-3f) << what;
    EXPECT_NEAR(got.max.y, want.max.y, 1e-3f) << what;
}

}  // namespace engine::testing
