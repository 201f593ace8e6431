/*
 * Turns the parsed options into checked output paths, a replay, loaded fonts and content, and an
 * open save store. The functions share no state here: each reads Options and reports through
 * `error`. Exceptions named in the catch clauses become that text; others pass on to the caller.
 */
#include "app/startup.h"

#include <unistd.h>

#include <filesystem>

#include "content/base/install_layout.h"
#include "content/boot.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/ui/font.h"
#include "game/common/SaveKeys.h"

namespace app {

namespace {
// Asks without creating or opening the file. The result is read from `error`, so it must come in
// empty.
bool CanWriteFile(const std::string& file, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path path(file);
    // A bare name such as shot.png has no parent path, so the current folder is asked.
    fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (fs::is_directory(path, ec))
        error = file + ": is a folder, not a file to write";
    else if (fs::exists(fs::symlink_status(path, ec)) && !fs::is_regular_file(path, ec))
        error = file + ": is not a plain file to write (a device or FIFO keeps nothing)";
    else if (fs::exists(path, ec) ? ::access(file.c_str(), W_OK) != 0
                                  : !fs::is_directory(dir, ec) || ::access(dir.c_str(), W_OK | X_OK) != 0)
        error = file + ": cannot be written";
    return error.empty();
}
}  // namespace

bool CheckOutputs(const Options& options, std::string& error) {
    // Negative `frames` means no limit; with a window such a run can still be closed.
    if (!options.screenshot.empty() && options.frames < 0 && options.headless) {
        error = "--screenshot with --headless needs --frames N (the run would never end)";
        return false;
    }
    if (!options.screenshot.empty() && !CanWriteFile(options.screenshot, error)) return false;
    if (!options.stateOut.empty() && !CanWriteFile(options.stateOut, error)) return false;
    return true;
}

bool LoadReplay(const Options& options, std::optional<engine::ReplayInput>& replay, std::string& error) {
    // No replay named is a success that leaves `replay` untouched.
    if (options.replay.empty()) return true;
    try {
        replay.emplace(engine::LoadReplayFile(options.replay));
    } catch (const engine::ReplayError& e) {
        error = e.what();
        return false;
    }
    return true;
}

std::string ContentDirOf(const Options& options) {
    return options.contentDir.empty() ? content::ContentDirBeside(engine::ExecutableDir())
                                      : options.contentDir;
}

bool LoadContent(const Options& options, std::string& error) {
    const std::string exeDir = engine::ExecutableDir();
    const std::string contentDir = ContentDirOf(options);
    std::error_code ec;
    if (!std::filesystem::is_directory(contentDir, ec)) {
        error = contentDir + ": no content there (install the game, or give --content DIR)";
        return false;
    }
    // Fonts come from beside the executable even when --content names another folder. The
    // directory is set before LoadAll reads from it.
    engine::Font::UseDirectory(content::FontDirBeside(exeDir));
    if (!engine::Font::LoadAll(error)) return false;
    try {
        content::Load({contentDir, options.dataDir, options.fps, options.mute});
    } catch (const content::ContentError& e) {
        error = e.what();
        return false;
    }
    return true;
}

std::unique_ptr<engine::PrefStore> OpenStore(const Options& options, std::string& error) {
    const std::string file = engine::PrefStore::FileIn(options.dataDir);
    try {
        return std::make_unique<engine::PrefStore>(file, game::SaveKeys::KindOf);
    } catch (const engine::PrefStoreError& e) {
        // Tested before resetSave, so that option has no effect on a failure that is not a
        // refusal.
        if (!e.Refused()) {
            error = std::string(e.what()) + "; nothing was changed";
            return nullptr;
        }
        if (!options.resetSave) {
            error = std::string(e.what()) + "; --reset-save moves it aside and starts fresh";
            return nullptr;
        }
        // A throw inside a catch block is not caught by the same try, so replacing the store needs
        // its own.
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

}  // namespace app
