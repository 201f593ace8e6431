#pragma once
// The executable's command line.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
    std::string dataDir;     // resolved: --data-dir, $XDG_DATA_HOME/ferrous or ~/.local/share/ferrous
    std::string contentDir;  // --content; empty: the content installed beside the executable
    bool headless = false;
    int64_t frames = -1;  // run until closed
    std::string replay;
    std::string screenshot;
    int width = 1280;
    int height = 720;
    bool sizeGiven = false;      // --width or --height: the remembered window size is not used
    bool fps = false;            // frame-rate readout
    bool mute = false;           // no sound
    bool provingGround = false;  // the extra vehicles' scene instead of the game
    bool autoplay = false;       // the pilot plays through the finger
    int autoplayDays = -1;       // the pilot ends the run after this many days; -1: its default
    bool help = false;
    bool version = false;
    bool dev = false;          // developer keys act
    bool verbose = false;      // every log line on the terminal, not only warnings and errors
    bool resetSave = false;    // a damaged save store is moved aside instead of stopping the game
    std::string stateOut;      // --state-out: the game's state as JSON when the run ends
    int displayHz = 0;         // --display-hz: headless, the display rate pretended; 0: one draw a frame
    bool watch = false;        // --watch: reload the --content folder when a file in it changes
    std::string checkContent;  // --check-content DIR: check the content and quit
};

// Parses argv; on a bad argument returns nothing and sets `error` to one line.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* Usage();
// "ferrous <version>", with the commit when built from a checkout.
std::string VersionLine();

}  // namespace app
