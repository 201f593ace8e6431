#include "app/application.h"

#include <cstdio>
#include <memory>

#include "app/data_dir.h"
#include "content/boot.h"
#include "engine/core/core.h"
#include "engine/platform/prefs.h"

namespace app {

namespace {
int Fail(const std::string& line) {
    std::fprintf(stderr, "ferrous: %s\n", line.c_str());
    return 1;
}
}  // namespace

int Run(const Options& options) {
    std::string error;
    if (!PrepareDataDir(options.dataDir, error)) return Fail(error);
    if (!options.replay.empty() || !options.screenshot.empty())
        return Fail("--replay and --screenshot are not available yet");
    if (!options.headless) return Fail("a window is not available yet; run with --headless");

    engine::FileLogSink logFile(options.dataDir + "/ferrous.log");

    // Content first: broken content must stop us before the save store is touched.
    try {
        content::Load({FERROUS_CONTENT_DIR, options.dataDir});
    } catch (const content::ContentError& e) {
        return Fail(e.what());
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
        engine::World world;
        world.AddSubsystem<engine::PrefsCommitter>();
        engine::Screen::SetSize(options.width, options.height);
        {
            engine::BuildScope scope;
            content::BuildMainScene();
        }
        for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
            engine::Input::Feed(engine::RawInput{});
            world.Frame(engine::World::kHeadlessFrameTime);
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
