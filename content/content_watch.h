#pragma once
// A designer's live reload (--content DIR --watch): a saved change to the content folder is checked
// apart from the running game, then loaded and the current location built again at the current
// day; a broken file leaves the game as it was and shows its line over the HUD until mended.
#include <functional>
#include <string>

#include "content/boot.h"

namespace content {

class ContentWatch {
public:
    // Checks a content folder without touching this process: the first problem's line, or "" when
    // the folder is sound.
    using Checker = std::function<std::string(const std::string& contentDir)>;

    ContentWatch(BootSettings settings, Checker check);
    // Once a frame with the real time in seconds; looks at the folder four times a second.
    void Update(double now);

    // The folder's files as they were last looked at (paths, sizes, times).
    std::string Signature() const;

private:
    BootSettings settings_;
    Checker check_;
    std::string seen_;     // the files as last loaded or refused
    std::string pending_;  // a change seen at the last look, taken once it holds still
    double nextLook_ = 0.0;
    bool rebuildWanted_ = false;  // loaded; the location waits for a day change to end
};

}  // namespace content
