/*
 * Puts up the engine state a pixel test needs, lets the test build a small scene with the Add
 * helpers, and reads colours back from it. SetUp opens the window before it builds the world and
 * renderer, and TearDown drops them in the reverse order. Frame runs the world once before it
 * reads, so whatever was placed or moved beforehand is in the picture. A derived SetUp should
 * check IsSkipped() after calling this one, because world_ and renderer_ stay null when no window
 * could be opened.
 */
#pragma once
// An offscreen window with a renderer and a fresh world, for tests that look at pixels.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/core.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"

namespace testing_render {

// Red enough for a lit red box, whatever the light and fog do to it.
inline bool IsRedish(engine::Color c) {
    return c.r > 0.4f && c.g < 0.1f && c.b < 0.1f;
}

class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 160, kHeight = 120;

    void SetUp() override {
        engine::RenderSettings::Reset();
        engine::Screen::SetSize(kWidth, kHeight);
        try {
            engine::WindowSettings ws;
            ws.width = kWidth;
            ws.height = kHeight;
            ws.offscreen = true;
            window_ = std::make_unique<engine::Window>(ws);
        } catch (const engine::WindowError& e) {
            // GTEST_SKIP returns from SetUp here; the test body is not run, but TearDown still is,
            // and its resets accept null pointers.
            GTEST_SKIP() << "no offscreen OpenGL here: " << e.what();
        }
        world_ = std::make_unique<engine::World>();
        // Borrowed from the world: a test that replaces world_ must fetch this pointer again.
        renderer_ = &world_->AddSubsystem<engine::Renderer>();
        world_->SetRendering(true);
    }
    void TearDown() override {
        world_.reset();
        window_.reset();
        engine::RenderSettings::Reset();
    }

    // A camera at `pos` looking along +z (or at `target`).
    engine::Camera* AddCamera(engine::Vec3 pos = {0.f, 0.f, 0.f}) {
        auto* go = engine::CreateObject("Camera");
        go->transform().SetPosition(pos);
        auto* cam = go->AddComponent<engine::Camera>();
        cam->backgroundColor = engine::Color::Black();
        return cam;
    }
    engine::MeshRenderer* AddBox(engine::Vec3 pos, engine::Color color,
                                 engine::Vec3 scale = engine::Vec3{1.f}) {
        auto* go = engine::CreateObject("Box");
        go->transform().SetPosition(pos);
        go->transform().SetLocalScale(scale);
        return go->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), engine::Material::Create(color));
    }
    engine::Light* AddLight(engine::Vec3 euler) {
        auto* go = engine::CreateObject("Sun");
        go->transform().SetEulerAngles(euler);
        return go->AddComponent<engine::Light>();
    }
    engine::Color Frame(int x, int y) {
        // Each call advances the world by a frame; to compare several pixels of one frame, call
        // RunFrames once and then ReadPixel for each.
        world_->RunFrames(1);
        return renderer_->ReadPixel(x, y);
    }
    engine::Color Centre() { return Frame(kWidth / 2, kHeight / 2); }

    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::World> world_;
    engine::Renderer* renderer_ = nullptr;
};

}  // namespace testing_render
