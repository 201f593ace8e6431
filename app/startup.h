#pragma once
// What a run checks and opens before its first frame, in the order that keeps saved data safe: the
// files it will write, the replay, the content, then the save store. Each returns false (or null)
// with `error` set to one line.
#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "engine/platform/pref_store.h"
#include "engine/platform/replay.h"

namespace app {

// The files the run writes when it ends can be written: found now rather than after the last frame.
bool CheckOutputs(const Options& options, std::string& error);
// The replay, parsed whole: a broken one stops the run before its first frame.
bool LoadReplay(const Options& options, std::optional<engine::ReplayInput>& replay, std::string& error);
// Where the content is read from: --content, or the copy installed beside the executable.
std::string ContentDirOf(const Options& options);
// Content and fonts; broken content stops the run before the save store is touched.
bool LoadContent(const Options& options, std::string& error);
// The save store, refusing one holding values the game cannot read; with --reset-save a refused
// store is moved aside and a fresh one begun. A full disk or an I/O error is no damage: nothing is
// moved, and the advice to reset is not given.
std::unique_ptr<engine::PrefStore> OpenStore(const Options& options, std::string& error);

}  // namespace app
