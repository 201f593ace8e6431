/*
 * Renders one frame offscreen and inspects its pixels, to show that the UI lands over the 3D scene
 * exactly where its rectangles say. SetUp opens a small window, then builds a world with a
 * renderer, camera, light and blue box; the test adds a canvas, runs a frame and reads the pixels
 * back. Without an OpenGL context the test is skipped, not failed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/core.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"

using namespace engine;

namespace {

// An offscreen frame with a black background and a UI drawn over it.
class UIPixelsTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 160, kHeight = 120;

    void SetUp() override {
        Screen::SetSize(kWidth, kHeight);
        try {
            WindowSettings ws;
            ws.width = kWidth;
            ws.height = kHeight;
            ws.offscreen = true;
            window_ = std::make_unique<Window>(ws);
        } catch (const WindowError& e) {
            // The skip also returns from SetUp, so window_ and world_ stay null. TearDown still
            // runs, and resetting a null pointer does nothing.
            GTEST_SKIP() << "no offscreen OpenGL here: " << e.what();
        }
        world_ = std::make_unique<World>();
        renderer_ = &world_->AddSubsystem<Renderer>();
        world_->SetRendering(true);
        CreateObject("Camera")->AddComponent<Camera>()->backgroundColor = Color::Black();
        GameObject* sun = CreateObject("Sun");
        sun->transform().SetEulerAngles({50.f, 30.f, 0.f});
        sun->AddComponent<Light>();
        // A blue box in the middle of the view, for the UI to cover.
        GameObject* box = CreateObject("Box");
        box->transform().SetPosition({0.f, 0.f, 5.f});
        box->transform().SetLocalScale(Vec3{2.f});
        box->AddComponent<MeshRenderer>(Mesh::Box(), Material::Create(Color::Blue()));
    }
    void TearDown() override {
        // The world goes first, and the renderer with it, while the window that owns the OpenGL
        // context still exists.
        world_.reset();
        window_.reset();
        // The screen size is global; later tests get 1280 x 720 back.
        Screen::SetSize(1280, 720);
    }

    // Declared before world_, so that implicit destruction also takes the world down first.
    std::unique_ptr<Window> window_;
    std::unique_ptr<World> world_;
    Renderer* renderer_ = nullptr;
};

TEST_F(UIPixelsTest, TextAndImageAreDrawnOverTheSceneWhereTheirRectanglesSay) {
    GameObject* root = CreateObject("Canvas");
    root->AddComponent<Canvas>()->SetConstantScale(2.f);  // 80 x 60 canvas units
    GameObject* img = CreateObject("image", &root->transform());
    img->AddComponent<UIRect>()->Place({0, 0}, {20, 15}, {20, 15});  // pixels (40,30)-(80,60), over the box
    img->AddComponent<Image>()->SetColor(Color::Red());
    GameObject* label = CreateObject("label", &root->transform());
    // Anchored to the top right corner (80, 60): minus 5 is (75, 55), times 2 is pixel (150, 110),
    // and a size of 70 x 50 pixels puts the other corner at (80, 60).
    label->AddComponent<UIRect>()->Place({1, 1}, {35, 25}, {-5, -5});  // pixels (80,60)-(150,110)
    Text* text = label->AddComponent<Text>();
    text->SetText("88");
    text->SetFontSize(20);
    text->SetColor(Color::Green());

    world_->RunFrames(1);
    // Setting UI_SHOT saves the frame for a look by eye; the checks do not depend on it.
    if (const char* shot = std::getenv("UI_SHOT")) renderer_->SaveScreenshot(shot);
    std::vector<uint8_t> px = renderer_->ReadPixels();
    ASSERT_EQ(px.size(), size_t(kWidth * kHeight * 4));
    // Four bytes per pixel, row after row: pixel (40, 30) starts at (30 * 160 + 40) * 4 = 19360.
    // Rows count in the same direction as canvas y, so nothing is flipped.
    auto at = [&](int x, int y) { return &px[(size_t(y) * kWidth + size_t(x)) * 4]; };

    int red = 0, green = 0, strayRed = 0, strayGreen = 0, blue = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t* p = at(x, y);
            bool inImage = x >= 40 && x < 80 && y >= 30 && y < 60;
            bool inLabel = x >= 80 && x < 150 && y >= 60 && y < 110;
            // Pixels are sorted by colour first and by place second, so one drawn outside its
            // rectangle counts as stray instead of being missed. Blue needs only 50, as the box is
            // shaded by the light.
            if (p[0] > 200 && p[1] < 50) (inImage ? red : strayRed)++;
            if (p[1] > 100 && p[0] < 50) (inLabel ? green : strayGreen)++;
            if (p[2] > 50 && p[0] < 50 && p[1] < 50) ++blue;
        }
    EXPECT_GT(blue, 200) << "the scene is drawn";
    EXPECT_EQ(red, 40 * 30) << "the image fills its rectangle exactly, over the scene";
    EXPECT_EQ(strayRed, 0);
    EXPECT_GT(green, 100) << "the label's glyphs are drawn";
    EXPECT_EQ(strayGreen, 0) << "and stay inside its rectangle";
}

}  // namespace
