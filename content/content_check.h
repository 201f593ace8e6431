#pragma once
// A designer's check of a content folder without playing: every file loaded and validated as the
// game loads it, each broken part reported rather than only the first, then the checks that span
// files (upgrade classes each crane can carry, every day finishable and paid for by the days
// before it).
#include <string>
#include <vector>

namespace content {

struct ContentReport {
    std::vector<std::string> errors;  // one line each, naming the file and the problem
    bool truncated = false;           // more errors than the limit asked for
};

// Loads the content in `contentDir` through the game's own loaders; touches no save store. The
// parts loaded stay loaded, as after content::Load.
ContentReport CheckContent(const std::string& contentDir, size_t limit = 50);

// The same check run by the game executable `exe` (--check-content) in a process of its own, so a
// broken folder never loads into this one: the first problem's line, or "" when it is sound.
std::string CheckContentApart(const std::string& exe, const std::string& contentDir);

}  // namespace content
