/*
 * Opens the game's resources one by one, runs frames, and closes everything in reverse. Start
 * fills Parts in its declaration order and stops at the first failure, leaving the exit code there
 * and whatever was already opened in place. Step does nothing unless a loop exists, which is the
 * last thing Start creates. Finish is to be called after Start whether it succeeded or not: it
 * writes the requested outputs, tears down the world, and then commits the store. Run strings the
 * three together for the ordinary process.
 */
#include "app/application.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/autoplay/pilot.h"
#include "app/data_dir.h"
#include "app/input_source.h"
#include "app/main_loop.h"
#include "app/quit_signal.h"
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
        // Null alone does not mean failure to the caller, which also has no renderer when nothing
        // is drawn; the nonzero code is what stops Start.
        code = Fail(e.what());
        return nullptr;
    }
    // Both sides share one limit, so testing the longer is enough: with a limit of 4096, a 5120 x
    // 1440 window is refused for its width.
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

// The game reads and writes the store through Prefs until this goes, just before the store closes.
struct StoreInUse {
    bool on = false;
    ~StoreInUse() {
        // Runs only if the store was attached, so a start that failed earlier leaves Prefs alone.
        if (on) engine::Prefs::Use(nullptr);
    }
};
}  // namespace

struct Session::Parts {
    explicit Parts(const Options& o, bool paced) : options(o), hostPaced(paced) {}

    // Declared in the order they are opened: each is closed after everything opened after it.
    Options options;
    bool hostPaced;
    int code = 0;
    DataDirLock lock;
    std::optional<engine::ReplayInput> replay;
    std::optional<engine::FileLogSink> logFile;
    std::unique_ptr<engine::PrefStore> store;
    StoreInUse storeInUse;
    std::unique_ptr<engine::Window> window;
    // After the window: the renderer inside the world needs the window's context to the end.
    std::optional<engine::World> world;
    // Owned by the world, so Finish clears it before the world goes.
    engine::Renderer* renderer = nullptr;
    std::optional<InputSource> input;
    std::optional<content::ContentWatch> watch;
    std::optional<MainLoop> loop;
};

Session::Session(const Options& options, bool hostPaced) : p_(std::make_unique<Parts>(options, hostPaced)) {}

// Defined here because destroying the unique_ptr needs the complete Parts, which the header only
// declares.
Session::~Session() = default;

bool Session::Start() {
    Parts& p = *p_;
    const Options& options = p.options;
    // The terminal is the player's: warnings and errors only; ferrous.log keeps every line.
    engine::Log::SetStderrLevel(options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    game::DevKeys::SetEnabled(options.dev);
    std::string error;
    auto fail = [&p](const std::string& line) {
        p.code = Fail(line);
        return false;
    };
    if (!PrepareDataDir(options.dataDir, error)) return fail(error);
    if (!CheckOutputs(options, error)) return fail(error);
    // Taken before ferrous.log is opened in the same directory, so a run refused the lock never
    // touches that log.
    if (!p.lock.Acquire(options.dataDir, error)) return fail(error);
    if (!CheckDataDirEntries(options.dataDir, error)) return fail(error);
    if (!LoadReplay(options, p.replay, error)) return fail(error);
    p.logFile.emplace(options.dataDir + "/ferrous.log");
    if (!LoadContent(options, error)) return fail(error);

    p.store = OpenStore(options, error);
    if (!p.store) return fail(error);
    // Prefs gets a bare pointer; the flag set next makes every later exit detach it before the
    // store is destroyed.
    engine::Prefs::Use(p.store.get());
    p.storeInUse.on = true;
    game::Analytics::PrepareEventIds();

    // Something to see: a window (as the player left it), or an offscreen surface for the screenshot.
    const bool draw = !options.headless || !options.screenshot.empty();
    // Headless without a screenshot has neither window nor renderer, and the screen size then
    // comes from the options.
    if (draw) {
        try {
            p.window = std::make_unique<engine::Window>(RememberedWindow(options));
        } catch (const engine::WindowError& e) {
            return fail(e.what());
        }
    }

    engine::World& world = p.world.emplace();
    world.AddSubsystem<engine::PrefsCommitter>();
    p.renderer = draw ? AddRenderer(world, *p.window, p.code) : nullptr;
    // The code is still 0 here unless AddRenderer failed, since every earlier failure has
    // returned.
    if (p.code != 0) return false;
    if (p.renderer) {
        p.renderer->SetPresent(!options.headless);
        world.SetRendering(true);
    }
    // Sound only where someone listens; without a device it stays silent.
    if (!options.headless && !options.mute) world.AddSubsystem<engine::AudioDevice>();
    engine::Screen::SetSize(p.window ? p.window->width() : options.width,
                            p.window ? p.window->height() : options.height);
    BuildScene(options);
    // Headless, the pilot stops after one tour of every location unless told a number of days.
    std::optional<autoplay::Pilot> pilot;
    // Headless with -1 days gives a tour; headless with 3 days stops by count; with a window, -1
    // sets no end.
    if (options.autoplay)
        pilot.emplace(
            autoplay::PilotSettings{options.autoplayDays, options.headless && options.autoplayDays < 0});
    p.input.emplace(std::move(p.replay), std::move(pilot), options.headless ? nullptr : p.window.get());
    std::fprintf(stderr, "ferrous: data directory %s\n", options.dataDir.c_str());
    if (options.watch)
        p.watch.emplace(
            content::BootSettings{ContentDirOf(options), options.dataDir, options.fps, options.mute},
            [](const std::string& dir) { return content::CheckContentApart(engine::ExecutablePath(), dir); });
    LoopSettings settings;
    settings.frames = options.frames;
    settings.headless = options.headless;
    settings.displayHz = options.displayHz;
    settings.finalPicture = !options.screenshot.empty();
    settings.hostPaced = p.hostPaced;
    // Capturing `p` by reference is sound because Parts stays at one heap address; the watch must
    // outlive the loop that calls this.
    if (p.watch) settings.beforeGameFrame = [&p] { p.watch->Update(engine::Window::Now()); };
    p.loop.emplace(world, p.window.get(), p.renderer, *p.input, settings);
    return true;
}

bool Session::Step() {
    return p_->loop && p_->loop->Step();
}

int Session::Finish() {
    Parts& p = *p_;
    const Options& options = p.options;
    // No loop means Start failed, so there is no verdict, picture or state to give.
    if (p.loop) {
        p.loop->Finish();
        if (p.input->pilotFailed()) p.code = Fail("the pilot could not finish a day (see the log)");
        if (p.renderer && !options.screenshot.empty()) {
            // Caught here so that a failed screenshot still lets the shutdown and the commit below
            // go ahead.
            try {
                p.renderer->SaveScreenshot(options.screenshot);
            } catch (const engine::RenderError& e) {
                p.code = Fail(e.what());
            }
        }
        std::string error;
        // The state is described while the world still stands, before Quit.
        if (!options.stateOut.empty() && !WriteFileWhole(options.stateOut, DescribeState(), error))
            p.code = Fail(error);
    }
    // A world can exist without a loop, as when the renderer failed; resetting the empty members
    // is then harmless.
    if (p.world) {
        p.world->Quit();
        // The loop was built on the world, the input and the watch, so it goes before them; the
        // window stays until Parts is destroyed.
        p.loop.reset();
        p.watch.reset();
        p.input.reset();
        p.renderer = nullptr;
        p.world.reset();
    }
    if (p.store) {
        try {
            // Comes after the world is gone, so that changes made during its shutdown are
            // included. A failed start that got as far as opening the store commits too.
            p.store->Commit();
        } catch (const engine::PrefStoreError& e) {
            p.code = Fail(std::string(e.what()) + "; the last changes never reached the disk");
        }
    }
    return p.code;
}

int Run(const Options& options) {
    Session session(options);
    if (session.Start()) {
        // A SIGTERM or SIGINT ends the run after the frame in progress, as its last frame would.
        CatchQuitSignals();
        // The signal is tested first, so one that arrives before the first frame means no frame is
        // run.
        while (!QuitSignalled() && session.Step()) {
        }
    }
    return session.Finish();
}

}  // namespace app
