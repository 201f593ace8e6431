#include "app/application.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "app/autoplay/pilot.h"
#include "app/data_dir.h"
#include "app/state_file.h"
#include "app/state_report.h"
#include "app/window_memory.h"
#include "content/boot.h"
#include "content/content_check.h"
#include "content/content_watch.h"
#include "content/install_layout.h"
#include "engine/core/core.h"
#include "engine/platform/audio.h"
#include "engine/platform/paths.h"
#include "engine/platform/prefs.h"
#include "engine/platform/process.h"
#include "engine/platform/replay.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/ui/font.h"
#include "game/common/DevKeys.h"
#include "game/progression/Analytics.h"
#include "game/progression/SaveKeys.h"

namespace app {

namespace {
int Fail(const std::string& line) {
    std::fprintf(stderr, "ferrous: %s\n", line.c_str());
    return 1;
}

// Found before the first frame rather than after the last one.
bool CanWriteFile(const std::string& file, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path path(file);
    fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (fs::is_directory(path, ec))
        error = file + ": is a folder, not a file to write";
    else if (fs::exists(path, ec) ? ::access(file.c_str(), W_OK) != 0
                                  : !fs::is_directory(dir, ec) || ::access(dir.c_str(), W_OK | X_OK) != 0)
        error = file + ": cannot be written";
    return error.empty();
}

// Opens the save store, refusing one holding values the game cannot read; with --reset-save a
// refused store is moved aside and a fresh one begun. A full disk or an I/O error is no damage:
// nothing is moved, and the advice to reset is not given.
std::unique_ptr<engine::PrefStore> OpenStore(const Options& options, std::string& error) {
    const std::string file = engine::PrefStore::FileIn(options.dataDir);
    try {
        return std::make_unique<engine::PrefStore>(file, game::SaveKeys::KindOf);
    } catch (const engine::PrefStoreError& e) {
        if (!e.Refused()) {
            error = std::string(e.what()) + "; nothing was changed";
            return nullptr;
        }
        if (!options.resetSave) {
            error = std::string(e.what()) + "; --reset-save moves it aside and starts fresh";
            return nullptr;
        }
        try {
            std::string aside;
            auto store = engine::PrefStore::ReplaceRefused(file, game::SaveKeys::KindOf, aside);
            engine::Log::Warning(std::string(e.what()) + "; moved aside as " + aside);
            return store;
        } catch (const engine::PrefStoreError& again) {
            error = std::string(again.what()) + "; nothing was changed";
            return nullptr;
        }
    }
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
    // The terminal is the player's: warnings and errors only; ferrous.log keeps every line.
    engine::Log::SetStderrLevel(options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    game::DevKeys::SetEnabled(options.dev);
    std::string error;
    if (!PrepareDataDir(options.dataDir, error)) return Fail(error);
    if (!options.screenshot.empty() && options.frames < 0 && options.headless)
        return Fail("--screenshot with --headless needs --frames N (the run would never end)");
    if (!options.screenshot.empty() && !CanWriteFile(options.screenshot, error)) return Fail(error);
    if (!options.stateOut.empty() && !CanWriteFile(options.stateOut, error)) return Fail(error);
    DataDirLock lock;
    if (!lock.Acquire(options.dataDir, error)) return Fail(error);
    if (!CheckDataDirEntries(options.dataDir, error)) return Fail(error);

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
    if (!engine::Font::LoadAll(error)) return Fail(error);
    try {
        content::Load({contentDir, options.dataDir, options.fps, options.mute});
    } catch (const content::ContentError& e) {
        return Fail(e.what());
    }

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
        engine::Renderer* renderer = nullptr;
        if (draw) {
            try {
                renderer = &world.AddSubsystem<engine::Renderer>();
            } catch (const engine::RenderError& e) {
                code = Fail(e.what());
            }
            const int largest = std::max(window->width(), window->height());
            if (renderer && largest > engine::Renderer::MaxFrameSize()) {
                code = Fail(std::to_string(window->width()) + " x " + std::to_string(window->height()) +
                            " pixels is larger than this device can draw (at most " +
                            std::to_string(engine::Renderer::MaxFrameSize()) + " a side)");
                renderer = nullptr;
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
                if (options.provingGround)
                    content::BuildProvingGround();
                else
                    content::BuildMainScene();
            }
            // Headless, the pilot stops after one tour of every location unless told a number of days.
            std::optional<autoplay::Pilot> pilot;
            if (options.autoplay)
                pilot.emplace(autoplay::PilotSettings{options.autoplayDays,
                                                      options.headless && options.autoplayDays < 0});
            std::fprintf(stderr, "ferrous: data directory %s\n", options.dataDir.c_str());
            std::optional<content::ContentWatch> watch;
            if (options.watch)
                watch.emplace(content::BootSettings{contentDir, options.dataDir, options.fps, options.mute},
                              [](const std::string& dir) {
                                  return content::CheckContentApart(engine::ExecutablePath(), dir);
                              });
            double last = engine::Window::Now();
            for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
                double frameStart = engine::Window::Now();
                if (window) {
                    engine::WindowEvents ev = window->Poll();
                    if (ev.quit) break;
                    if (ev.resized) engine::Screen::SetSize(window->width(), window->height());
                    if (!options.headless) RememberWindow(*window);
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
                if (watch) watch->Update(engine::Window::Now());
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
