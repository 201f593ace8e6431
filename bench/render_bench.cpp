// Offscreen frames of a junkyard-sized scene on whatever OpenGL the machine has (llvmpipe here).
#include <benchmark/benchmark.h>

#include <functional>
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

namespace {

using namespace engine;

// 5,000 boxes in 20 materials over a 100 x 100 yard in front of the camera, shadows and fog on.
// `perFrame` runs before every measured frame.
void RenderYard(benchmark::State& state, const std::function<void(Light&)>& perFrame) {
    std::unique_ptr<Window> window;
    try {
        WindowSettings ws;
        ws.width = 1280;
        ws.height = 720;
        ws.offscreen = true;
        window = std::make_unique<Window>(ws);
    } catch (const WindowError& e) {
        state.SkipWithError(e.what());
        return;
    }
    Screen::SetSize(1280, 720);
    RenderSettings::Reset();
    RenderSettings& rs = RenderSettings::Current();
    rs.fog = true;
    rs.fogStart = 30.f;
    rs.fogEnd = 140.f;
    rs.shadows = true;
    rs.shadowDistance = 60.f;
    {
        World world;
        Renderer& renderer = world.AddSubsystem<Renderer>();
        Light* sun = nullptr;
        {
            BuildScope scope;
            auto* cam = CreateObject("Camera");
            cam->transform().SetPosition({0.f, 22.f, -30.f});
            cam->transform().SetEulerAngles({35.f, 0.f, 0.f});
            cam->AddComponent<Camera>();
            auto* sunObject = CreateObject("Sun");
            sunObject->transform().SetEulerAngles({50.f, 30.f, 0.f});
            sun = sunObject->AddComponent<Light>();
            auto* ground = CreateObject("Ground");
            ground->transform().SetLocalScale({200.f, 1.f, 200.f});
            // The ground receives shadows but has nothing below it to shade.
            ground->AddComponent<MeshRenderer>(Mesh::Plane(), Material::Create(Color::Hex(0x6b705c)))
                ->castShadows = false;
            std::shared_ptr<Material> materials[20];
            for (int i = 0; i < 20; ++i)
                materials[i] =
                    Material::Create(Color(0.3f + 0.035f * float(i), 0.6f - 0.02f * float(i), 0.4f, 1.f));
            Random::Seed(7);
            for (int i = 0; i < 5000; ++i) {
                auto* box = CreateObject("Junk");
                box->transform().SetPosition({Random::Range(-50.f, 50.f), 0.4f, Random::Range(-20.f, 80.f)});
                box->transform().SetEulerAngles({0.f, Random::Range(0.f, 360.f), 0.f});
                box->transform().SetLocalScale(
                    {Random::Range(0.4f, 1.4f), Random::Range(0.3f, 1.0f), Random::Range(0.4f, 1.4f)});
                box->AddComponent<MeshRenderer>(Mesh::Box(), materials[i % 20]);
            }
        }
        // Warm up: uploads, shader compiles, the first shadow maps.
        renderer.DrawFrame();
        renderer.ReadPixel(0, 0);
        for (auto _ : state) {
            perFrame(*sun);
            renderer.DrawFrame();
            // Wait for the frame to finish, as presenting it would.
            renderer.ReadPixel(640, 360);
        }
        state.counters["drawCalls"] = renderer.stats().drawCalls;
        state.counters["instances"] = renderer.stats().meshInstances;
        state.counters["casters"] = renderer.stats().shadowCasters;
    }
    RenderSettings::Reset();
}

// The usual frame: the yard lies still, so its shadows come from the map of still casters.
void BM_Render_5kBoxes_720p(benchmark::State& state) {
    RenderYard(state, [](Light&) {});
}
BENCHMARK(BM_Render_5kBoxes_720p)->Unit(benchmark::kMillisecond)->UseRealTime();

// The worst frame: the light turns, so every caster's shadow is drawn again.
void BM_Render_5kBoxes_720p_AllShadowsRedrawn(benchmark::State& state) {
    RenderYard(state, [](Light& sun) { sun.transform().Rotate({0.f, 0.01f, 0.f}); });
}
BENCHMARK(BM_Render_5kBoxes_720p_AllShadowsRedrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
