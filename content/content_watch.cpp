/*
 * Polls the content folder by comparing a text signature of its files with the last one handled. A
 * change moves from unseen to pending to taken over successive looks, and is then checked, loaded
 * and followed by a rebuild of the current location.
 */
#include "content/content_watch.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "content/live_reload.h"
#include "engine/core/log.h"

namespace content {

namespace {
constexpr double kLookInterval = 0.25;
}

ContentWatch::ContentWatch(BootSettings settings, Checker check)
    : settings_(std::move(settings)), check_(std::move(check)) {
    // Takes the folder's present state as already handled, so the first look does not trigger a
    // reload.
    seen_ = Signature();
}

std::string ContentWatch::Signature() const {
    namespace fs = std::filesystem;
    std::vector<std::string> entries;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(settings_.contentDir, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        auto size = it->file_size(ec);
        // As a plain 64-bit count: some C++ libraries count file times in a 128-bit integer.
        auto time = static_cast<long long>(it->last_write_time(ec).time_since_epoch().count());
        entries.push_back(it->path().string() + "|" + std::to_string(size) + "|" + std::to_string(time));
    }
    // Directory order is unspecified, so entries are sorted to keep an unchanged folder's
    // signature the same.
    std::sort(entries.begin(), entries.end());
    std::string all;
    for (const std::string& e : entries) all += e + "\n";
    return all;
}

void ContentWatch::Update(double now) {
    if (now < nextLook_) return;
    nextLook_ = now + kLookInterval;
    // A rebuild that could not run earlier is tried again at each look until it succeeds.
    if (rebuildWanted_) rebuildWanted_ = !ReloadCurrentLocation();

    std::string current = Signature();
    if (current == seen_) {
        // A change undone before it was taken is forgotten.
        pending_.clear();
        return;
    }
    // An editor may save in several writes: take the change once it held still for a look.
    if (current != pending_) {
        pending_ = current;
        return;
    }
    // Marked as handled before the check, so a broken folder is reported once and not tried again
    // until its files change.
    seen_ = current;
    pending_.clear();

    std::string problem = check_ ? check_(settings_.contentDir) : std::string();
    // Without a checker, loading is itself the test.
    if (problem.empty()) {
        try {
            Load(settings_);
        } catch (const ContentError& e) {
            problem = e.what();
        }
    }
    if (!problem.empty()) {
        engine::Log::Warning("content not reloaded: " + problem);
        ShowContentError(problem);
        return;
    }
    ShowContentError("");
    rebuildWanted_ = !ReloadCurrentLocation();
    engine::Log::Info("content reloaded from " + settings_.contentDir +
                      (rebuildWanted_ ? "; the location follows once the day change is over" : ""));
}

}  // namespace content
