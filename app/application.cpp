#include "app/application.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "app/autoplay/pilot.h"
#include "app/data_dir.h"
#include "content/boot.h"
#include "content/install_layout.h"
#include "engine/core/core.h"
#include "engine/platform/audio.h"
#include "engine/platform/paths.h"
#include "engine/platform/prefs.h"
#include "engine/platform/replay.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/ui/font.h"

namespace app {

namespace {
int Fail(const std::string& line) {
    std::fprintf(stderr, "ferrous: %s\n", line.c_str());
    return 1;
}

// A long stall (a breakpoint, a dragged window) must not become one giant step.
constexpr float kMaxFrameTime = 0.1f;

// Sleeps out the rest of the frame when vsync does not pace us.
void Pace(double frameStart, int targetFps) {
    if (targetFps <= 0) return;
    double end = frameStart + 1.0 / double(targetFps);
    double left = end - engine::Window::Now();
    if (left > 0.002) std::this_thread::sleep_for(std::chrono::duration<double>(left - 0.001));
    while (engine::Window::Now() < end) {
    }
}
}  // namespace

int Run(const Options& options) {
    std::string error;
    if (!PrepareDataDir(options.dataDir, error)) return Fail(error);
    if (!options.screenshot.empty() && options.frames < 0 && options.headless)
        return Fail("--screenshot with --headless needs --frames N (the run would never end)");

    // A broken replay stops the run before its first frame.
    std::optional<engine::ReplayInput> replay;
    if (!options.replay.empty()) {
        try {
            replay.emplace(engine::LoadReplayFile(options.replay));
        } catch (const engine::ReplayError& e) {
            return Fail(e.what());
        }
    }

    engine::FileLogSink logFile(options.dataDir + "/ferrous.log");

    // Content first: broken content must stop us before the save store is touched.
    const std::string exeDir = engine::ExecutableDir();
    const std::string contentDir =
        options.contentDir.empty() ? content::ContentDirBeside(exeDir) : options.contentDir;
    std::error_code ec;
    if (!std::filesystem::is_directory(contentDir, ec))
        return Fail(contentDir + ": no content there (install the game, or give --content DIR)");
    engine::Font::UseDirectory(content::FontDirBeside(exeDir));
    try {
        content::Load({contentDir, options.dataDir, options.fps, options.mute});
    } catch (const content::ContentError& e) {
        return Fail(e.what());
    }

    // Something to see: a window, or an offscreen surface for the screenshot.
    const bool draw = !options.headless || !options.screenshot.empty();
    std::unique_ptr<engine::Window> window;
    if (draw) {
        engine::WindowSettings ws;
        ws.width = options.width;
        ws.height = options.height;
        ws.offscreen = options.headless;
        try {
            window = std::make_unique<engine::Window>(ws);
        } catch (const engine::WindowError& e) {
            return Fail(e.what());
        }
    }

    std::unique_ptr<engine::PrefStore> store;
    try {
        store = std::make_unique<engine::PrefStore>(engine::PrefStore::FileIn(options.dataDir));
    } catch (const engine::PrefStoreError& e) {
        return Fail(e.what());
    }
    engine::Prefs::Use(store.get());

    int code = 0;
    {
        // Declared after the window: the renderer inside it needs the window's context to the end.
        engine::World world;
        world.AddSubsystem<engine::PrefsCommitter>();
        engine::Renderer* renderer = nullptr;
        if (draw) {
            try {
                renderer = &world.AddSubsystem<engine::Renderer>();
            } catch (const engine::RenderError& e) {
                code = Fail(e.what());
            }
            if (renderer) {
                renderer->SetPresent(!options.headless);
                world.SetRendering(true);
            }
        }
        // Sound only where someone listens; without a device it stays silent.
        if (!options.headless && !options.mute) world.AddSubsystem<engine::AudioDevice>();
        if (code == 0) {
            engine::Screen::SetSize(window ? window->width() : options.width,
                                    window ? window->height() : options.height);
            {
                engine::BuildScope scope;
                content::BuildMainScene();
            }
            // Headless, the pilot stops after one tour of every location unless told a number of days.
            std::optional<autoplay::Pilot> pilot;
            if (options.autoplay)
                pilot.emplace(autoplay::PilotSettings{options.autoplayDays,
                                                      options.headless && options.autoplayDays < 0});
            double last = engine::Window::Now();
            for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
                double frameStart = engine::Window::Now();
                if (window) {
                    engine::WindowEvents ev = window->Poll();
                    if (ev.quit) break;
                    if (ev.resized) engine::Screen::SetSize(window->width(), window->height());
                    if (!options.headless && ev.pauseChanged) world.SetPaused(window->paused());
                    // Paused like a phone app in the background: no frames until we are back.
                    while (!options.headless && window->paused()) {
                        window->WaitForEvents(100);
                        ev = window->Poll();
                        if (ev.quit) break;
                        if (ev.resized) engine::Screen::SetSize(window->width(), window->height());
                        if (ev.pauseChanged) world.SetPaused(window->paused());
                        last = engine::Window::Now();
                    }
                    if (ev.quit) break;
                }
                engine::RawInput raw;
                if (replay)
                    raw = replay->Next();
                else if (window && !options.headless)
                    raw = window->DeviceInput();
                if (pilot && pilot->flying()) {
                    // The player's own touch or key takes the game back; the pilot's finger lifts first.
                    if (!options.headless && autoplay::PlayerTouched(raw)) {
                        pilot->HandOver();
                        raw.touchDown = false;
                    } else {
                        raw = pilot->Next();
                    }
                }
                engine::Input::Feed(raw);

                float dt = engine::World::kHeadlessFrameTime;
                if (!options.headless) {
                    double now = engine::Window::Now();
                    dt = std::min(float(now - last), kMaxFrameTime);
                    last = now;
                }
                world.Frame(dt);
                if (window && !options.headless) {
                    window->Present();
                    if (!window->vsync()) Pace(frameStart, engine::Time::TargetFrameRate());
                }
                if (pilot && pilot->finished()) {
                    if (pilot->failed()) code = Fail("the pilot could not finish a day (see the log)");
                    break;
                }
            }
            if (renderer && !options.screenshot.empty()) {
                try {
                    renderer->SaveScreenshot(options.screenshot);
                } catch (const engine::RenderError& e) {
                    code = Fail(e.what());
                }
            }
        }
        world.Quit();
    }
    try {
        store->Commit();
    } catch (const engine::PrefStoreError& e) {
        code = Fail(e.what());
    }
    engine::Prefs::Use(nullptr);
    return code;
}

}  // namespace app
