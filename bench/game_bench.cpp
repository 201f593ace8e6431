// Whole game frames: the real main scene and first location, the crane driving in circles under a
// steady drag with all the day's junk registered; headless, and rendered at 1280 x 720.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <memory>

#include "content/base/install_layout.h"
#include "content/boot.h"
#include "engine/core/core.h"
#include "engine/platform/paths.h"
#include "engine/platform/prefs.h"
#include "engine/platform/window.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "game/common/AdaptiveGraphics.h"
#include "game/common/Resource.h"
#include "game/input/InputControl.h"
#include "game/vehicles/CraneController.h"
#include "game/vehicles/Player.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kDragRadius = 80.f;  // pixels: about full throttle
constexpr float kDragTurn = 0.03f;   // radians a frame: the crane circles inside the first yard

bool LoadContent(benchmark::State& state) {
    static bool loaded = false;
    if (loaded) return true;
    engine::Log::SetStderr(false);
    try {
        content::Load({content::ContentDirBeside(engine::ExecutableDir()), ""});
    } catch (const content::ContentError& e) {
        state.SkipWithError(e.what());
        return false;
    }
    return loaded = true;
}

struct Finger {
    int frame = 0;
    engine::RawInput Next() {
        engine::RawInput raw;
        raw.touchDown = true;
        // Down at the centre, then round it: the drag from the anchor keeps its length and turns.
        float r = frame == 0 ? 0.f : kDragRadius;
        float a = float(frame++) * kDragTurn;
        raw.touchPosition = {std::round(kWidth * 0.5f + r * std::sin(a)),
                             std::round(kHeight * 0.5f + r * std::cos(a))};
        return raw;
    }
};

void Frame(engine::World& world, const engine::RawInput& raw) {
    engine::Input::Feed(raw);
    world.Frame(engine::World::kHeadlessFrameTime);
}

// Boots the game and waits until the crane is there and takes the finger.
bool StartDriving(engine::World& world, Finger& finger) {
    engine::Screen::SetSize(kWidth, kHeight);
    {
        engine::BuildScope scope;
        content::BuildMainScene();
    }
    for (int i = 0; i < 1200; ++i) {
        Frame(world, engine::RawInput{});
        auto* resource = game::Resource::Instance.Get();
        if (resource && resource->Player()->currentCrane && resource->InputControl()->enabled()) {
            for (int k = 0; k < 120; ++k) Frame(world, finger.Next());
            return true;
        }
    }
    return false;
}

// How far the crane is from the spawn, to see it drove and stayed in the yard.
void ReportCrane(benchmark::State& state) {
    game::Crane* crane = game::Resource::Instance->Player()->currentCrane.Get();
    engine::Vec3 at = crane->CraneController()->transform().position();
    state.counters["craneFromSpawn"] = double(std::sqrt(at.x * at.x + at.z * at.z));
    state.counters["craneSpeed"] = double(engine::Magnitude(crane->CraneController()->rBody->velocity()));
}

void BM_Game_Frame_Headless(benchmark::State& state) {
    if (!LoadContent(state)) return;
    engine::Prefs::Use(nullptr);
    engine::World world;
    Finger finger;
    if (!StartDriving(world, finger)) {
        state.SkipWithError("the crane never took the finger");
        return;
    }
    for (auto _ : state) Frame(world, finger.Next());
    ReportCrane(state);
}
BENCHMARK(BM_Game_Frame_Headless)->Unit(benchmark::kMillisecond);

// `renderScale` above 0 holds the view at that scale (the graphics profiles are switched off).
// `turnLight` turns the sun a little every frame, so the still casters' map is drawn every frame.
void RenderedFrames(benchmark::State& state, float renderScale, bool turnLight = false) {
    if (!LoadContent(state)) return;
    std::unique_ptr<engine::Window> window;
    try {
        engine::WindowSettings ws;
        ws.width = kWidth;
        ws.height = kHeight;
        ws.offscreen = true;
        window = std::make_unique<engine::Window>(ws);
    } catch (const engine::WindowError& e) {
        state.SkipWithError(e.what());
        return;
    }
    engine::Prefs::Use(nullptr);
    {
        engine::World world;
        engine::Renderer& renderer = world.AddSubsystem<engine::Renderer>();
        world.SetRendering(true);
        Finger finger;
        if (!StartDriving(world, finger)) {
            state.SkipWithError("the crane never took the finger");
            return;
        }
        if (renderScale > 0.f) {
            for (auto* g : world.FindObjectsOfType<game::AdaptiveGraphics>()) g->SetEnabled(false);
            engine::RenderSettings::Current().renderScale = renderScale;
        }
        // The rasteriser draws on threads of its own: their time is the frame's too, and it is steadier
        // than the wall clock on a shared machine.
        auto cpu = [] {
            rusage u{};
            getrusage(RUSAGE_SELF, &u);
            return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
                   double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-3;
        };
        double before = cpu();
        int stillRedrawn = 0;
        engine::Light* sun = engine::Light::Main();
        for (auto _ : state) {
            if (turnLight && sun) sun->transform().Rotate({0.f, 0.01f, 0.f});
            Frame(world, finger.Next());
            renderer.ReadPixel(0, 0);  // waits for the frame to be drawn
            stillRedrawn += renderer.stats().stillShadowsDrawn ? 1 : 0;
        }
        state.counters["allThreadsCpuMs"] = (cpu() - before) / double(state.iterations());
        state.counters["stillShadowRedraws"] = double(stillRedrawn) / double(state.iterations());
        state.counters["drawCalls"] = renderer.stats().drawCalls;
        state.counters["instances"] = renderer.stats().meshInstances;
        state.counters["casters"] = renderer.stats().shadowCasters;
        ReportCrane(state);
    }
    engine::RenderSettings::Current().renderScale = 1.f;
}

void BM_Game_Frame_Rendered_720p(benchmark::State& state) {
    RenderedFrames(state, 0.f);
}
BENCHMARK(BM_Game_Frame_Rendered_720p)->Unit(benchmark::kMillisecond);

// The view at the lowest scale the graphics profiles use before they give up shadows.
void BM_Game_Frame_Rendered_720p_RenderScale70(benchmark::State& state) {
    RenderedFrames(state, 0.7f);
}
BENCHMARK(BM_Game_Frame_Rendered_720p_RenderScale70)->Unit(benchmark::kMillisecond);

// The dearest frame of a day: every still caster's shadow drawn again (pieces settle, the view
// moves out of the shadowed volume).
void BM_Game_Frame_Rendered_720p_StillShadowsRedrawn(benchmark::State& state) {
    RenderedFrames(state, 0.f, true);
}
BENCHMARK(BM_Game_Frame_Rendered_720p_StillShadowsRedrawn)->Unit(benchmark::kMillisecond);

}  // namespace
