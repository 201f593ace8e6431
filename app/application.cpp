#include "app/application.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/autoplay/pilot.h"
#include "app/data_dir.h"
#include "app/input_source.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "app/state_file.h"
#include "app/state_report.h"
#include "app/window_memory.h"
#include "content/boot.h"
#include "content/content_check.h"
#include "content/content_watch.h"
#include "engine/core/core.h"
#include "engine/platform/audio.h"
#include "engine/platform/prefs.h"
#include "engine/platform/process.h"
#include "engine/platform/replay.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "game/common/DevKeys.h"
#include "game/progression/Analytics.h"

namespace app {

namespace {
int Fail(const std::string& line) {
    std::fprintf(stderr, "ferrous: %s\n", line.c_str());
    return 1;
}

// The renderer, or null with `code` set when the device cannot draw the frame.
engine::Renderer* AddRenderer(engine::World& world, const engine::Window& window, int& code) {
    engine::Renderer* renderer = nullptr;
    try {
        renderer = &world.AddSubsystem<engine::Renderer>();
    } catch (const engine::RenderError& e) {
        code = Fail(e.what());
        return nullptr;
    }
    const int largest = std::max(window.width(), window.height());
    if (largest > engine::Renderer::MaxFrameSize()) {
        code = Fail(std::to_string(window.width()) + " x " + std::to_string(window.height()) +
                    " pixels is larger than this device can draw (at most " +
                    std::to_string(engine::Renderer::MaxFrameSize()) + " a side)");
        return nullptr;
    }
    return renderer;
}

void BuildScene(const Options& options) {
    engine::BuildScope scope;
    if (options.provingGround)
        content::BuildProvingGround();
    else
        content::BuildMainScene();
}
}  // namespace

int Run(const Options& options) {
    // The terminal is the player's: warnings and errors only; ferrous.log keeps every line.
    engine::Log::SetStderrLevel(options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    game::DevKeys::SetEnabled(options.dev);
    std::string error;
    if (!PrepareDataDir(options.dataDir, error)) return Fail(error);
    if (!CheckOutputs(options, error)) return Fail(error);
    DataDirLock lock;
    if (!lock.Acquire(options.dataDir, error)) return Fail(error);
    if (!CheckDataDirEntries(options.dataDir, error)) return Fail(error);
    std::optional<engine::ReplayInput> replay;
    if (!LoadReplay(options, replay, error)) return Fail(error);
    engine::FileLogSink logFile(options.dataDir + "/ferrous.log");
    if (!LoadContent(options, error)) return Fail(error);

    std::unique_ptr<engine::PrefStore> store = OpenStore(options, error);
    if (!store) return Fail(error);
    engine::Prefs::Use(store.get());
    game::Analytics::PrepareEventIds();
    struct StoreInUse {
        ~StoreInUse() { engine::Prefs::Use(nullptr); }
    } storeInUse;

    // Something to see: a window (as the player left it), or an offscreen surface for the screenshot.
    const bool draw = !options.headless || !options.screenshot.empty();
    std::unique_ptr<engine::Window> window;
    if (draw) {
        try {
            window = std::make_unique<engine::Window>(RememberedWindow(options));
        } catch (const engine::WindowError& e) {
            return Fail(e.what());
        }
    }

    int code = 0;
    {
        // Declared after the window: the renderer inside it needs the window's context to the end.
        engine::World world;
        world.AddSubsystem<engine::PrefsCommitter>();
        engine::Renderer* renderer = draw ? AddRenderer(world, *window, code) : nullptr;
        if (renderer) {
            renderer->SetPresent(!options.headless);
            world.SetRendering(true);
        }
        // Sound only where someone listens; without a device it stays silent.
        if (!options.headless && !options.mute) world.AddSubsystem<engine::AudioDevice>();
        if (code == 0) {
            engine::Screen::SetSize(window ? window->width() : options.width,
                                    window ? window->height() : options.height);
            BuildScene(options);
            // Headless, the pilot stops after one tour of every location unless told a number of days.
            std::optional<autoplay::Pilot> pilot;
            if (options.autoplay)
                pilot.emplace(autoplay::PilotSettings{options.autoplayDays,
                                                      options.headless && options.autoplayDays < 0});
            InputSource input(std::move(replay), std::move(pilot), options.headless ? nullptr : window.get());
            std::fprintf(stderr, "ferrous: data directory %s\n", options.dataDir.c_str());
            std::optional<content::ContentWatch> watch;
            if (options.watch)
                watch.emplace(
                    content::BootSettings{ContentDirOf(options), options.dataDir, options.fps, options.mute},
                    [](const std::string& dir) {
                        return content::CheckContentApart(engine::ExecutablePath(), dir);
                    });
            LoopSettings settings;
            settings.frames = options.frames;
            settings.headless = options.headless;
            settings.displayHz = options.displayHz;
            settings.finalPicture = !options.screenshot.empty();
            if (watch) settings.beforeGameFrame = [&watch] { watch->Update(engine::Window::Now()); };
            MainLoop loop(world, window.get(), renderer, input, settings);
            loop.Run();
            if (input.pilotFailed()) code = Fail("the pilot could not finish a day (see the log)");
            if (renderer && !options.screenshot.empty()) {
                try {
                    renderer->SaveScreenshot(options.screenshot);
                } catch (const engine::RenderError& e) {
                    code = Fail(e.what());
                }
            }
            if (!options.stateOut.empty() && !WriteFileWhole(options.stateOut, DescribeState(), error))
                code = Fail(error);
        }
        world.Quit();
    }
    try {
        store->Commit();
    } catch (const engine::PrefStoreError& e) {
        code = Fail(std::string(e.what()) + "; the last changes never reached the disk");
    }
    return code;
}

}  // namespace app
