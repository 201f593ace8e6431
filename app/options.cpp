/*
 * Turns the command line into an Options value, or into an error text and no value. ParseOptions
 * reads the arguments from left to right and stops at the first bad one; only after the last does
 * it check which options go together and fill in the default data directory. Numbers go through
 * ParseNumber, which enforces the range each option gives it. Usage and VersionLine only supply
 * text, and printing is left to the caller.
 */
#include "app/options.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "app/version.h"

namespace app {

namespace {
// Both bounds are inclusive, and out is written only on success.
bool ParseNumber(const char* text, int64_t min, int64_t max, int64_t& out) {
    // Digits only: strtoll would also take " 5", "+5" and a number beyond its range as its limit.
    if (!text || !*text) return false;
    // Steps over one minus sign, so "-5" is judged by the range while a lone "-" fails for want of
    // a digit.
    const char* digits = text[0] == '-' ? text + 1 : text;
    if (*digits < '0' || *digits > '9') return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    // 64 bits wherever long is only 32 (wasm32), so the largest bounds hold there too.
    long long v = std::strtoll(text, &end, 10);
    // In "12x" the end pointer stops at the x, so the text is refused. A number too long for 64
    // bits comes back as the type's limit, which only ERANGE tells from a real value.
    if (*end != '\0' || errno == ERANGE || v < min || v > max) return false;
    out = v;
    return true;
}

// A variable that is set but empty counts as unset. XDG_DATA_HOME=/data gives /data/ferrous; with
// neither variable, the folder is relative to the working directory.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/ferrous";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/ferrous";
    return ".ferrous";
}
}  // namespace

// Written by hand: a new option, or a change to DefaultDataDir, has to be repeated here.
const char* Usage() {
    return "usage: ferrous [options]\n"
           "  --data-dir DIR        saves, the log and the analytics outbox (default\n"
           "                        $XDG_DATA_HOME/ferrous or ~/.local/share/ferrous)\n"
           "  --content DIR         read the content data from DIR\n"
           "  --headless            no window, as fast as possible\n"
           "  --frames N            quit cleanly after N frames\n"
           "  --replay FILE         drive the game from a recorded input file\n"
           "  --screenshot FILE.png write the last frame as PNG\n"
           "  --width W --height H  window or offscreen size in pixels (default 1280 x 720)\n"
           "  --fps                 show the frame time and rate\n"
           "  --mute                no sound at all\n"
           "  --reset-save          move a damaged save store aside and begin a fresh one\n"
           "  --proving-ground      the extra vehicles' scene instead of the game\n"
           "  --autoplay            the game plays itself\n"
           "  --autoplay-days N     the pilot stops after N finished days\n"
           "  --state-out FILE      write the game's state as JSON when the run ends\n"
           "  --display-hz N        headless: pretend the display runs at N Hz (the game steps at 60)\n"
           "  --dev                 developer keys: L next day, M money, S test piece, arrows\n"
           "  --verbose             every log line on the terminal, not only warnings and errors\n"
           "  --watch               with --content: reload the content when a file changes\n"
           "  --check-content DIR   check the content in DIR without playing, then quit\n"
           "  --help                this list\n"
           "  --version             the game's version\n";
}

std::string VersionLine() {
    std::string line = std::string("ferrous ") + kVersion;
    // An empty commit string leaves the brackets out.
    if (*kCommit) line += std::string(" (commit ") + kCommit + ")";
    return line;
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        // A copy, so messages can still name the option after i has moved on to its value.
        std::string a = argv[i];
        // Takes the next argument as the value and moves i, so the loop does not read it again as
        // an option. It is taken whatever it looks like: in "--data-dir --mute" the directory is
        // "--mute". On null the error is already set and the caller only has to return.
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                error = a + " needs " + what;
                return nullptr;
            }
            return argv[++i];
        };
        int64_t n = 0;
        // Sets a flag and reads on, so an unknown option after --help still makes the whole parse
        // fail.
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fps") {
            o.fps = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--autoplay-days") {
            const char* v = value("a number of days");
            if (!v) return std::nullopt;
            if (!ParseNumber(v, 1, 1000000, n)) {
                error = "--autoplay-days needs a whole number of days from 1, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            // The range just checked makes the narrowing to int lossless.
            o.autoplayDays = int(n);
        } else if (a == "--reset-save") {
            o.resetSave = true;
        } else if (a == "--proving-ground") {
            o.provingGround = true;
        } else if (a == "--data-dir") {
            const char* v = value("a directory");
            if (!v) return std::nullopt;
            // An empty directory would pass for "not given" at the end and be replaced by the
            // default without a word.
            if (!*v) {
                error = "--data-dir needs a directory";
                return std::nullopt;
            }
            o.dataDir = v;
        } else if (a == "--content") {
            const char* v = value("a directory");
            if (!v) return std::nullopt;
            if (!*v) {
                error = "--content needs a directory";
                return std::nullopt;
            }
            o.contentDir = v;
        } else if (a == "--watch") {
            o.watch = true;
        } else if (a == "--check-content") {
            const char* v = value("a directory");
            if (!v) return std::nullopt;
            // main takes an empty checkContent to mean no check and would start the game instead.
            if (!*v) {
                error = "--check-content needs a directory";
                return std::nullopt;
            }
            o.checkContent = v;
        } else if (a == "--frames") {
            const char* v = value("a number of frames");
            if (!v) return std::nullopt;
            // Zero is allowed and ends the run before its first game frame; negative counts are
            // refused because the main loop reads them as no limit. The upper bound is 2 to the
            // power of 40.
            if (!ParseNumber(v, 0, int64_t(1) << 40, n)) {
                error = "--frames needs a whole number of frames, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--replay") {
            const char* v = value("a file");
            if (!v) return std::nullopt;
            if (!*v) {
                error = "--replay needs a file";
                return std::nullopt;
            }
            o.replay = v;
        } else if (a == "--screenshot") {
            const char* v = value("a file");
            if (!v) return std::nullopt;
            if (!*v) {
                error = "--screenshot needs a file";
                return std::nullopt;
            }
            o.screenshot = v;
        } else if (a == "--state-out") {
            const char* v = value("a file");
            if (!v) return std::nullopt;
            if (!*v) {
                error = "--state-out needs a file";
                return std::nullopt;
            }
            o.stateOut = v;
        } else if (a == "--display-hz") {
            const char* v = value("a display rate");
            if (!v) return std::nullopt;
            // At 30 each pretended display frame lasts 1/30 s, time for two game steps.
            if (!ParseNumber(v, 10, 1000, n)) {
                error = "--display-hz needs a whole number of frames a second from 10 to 1000, not \"" +
                        std::string(v) + "\"";
                return std::nullopt;
            }
            o.displayHz = int(n);
        } else if (a == "--width" || a == "--height") {
            const char* v = value("a size in pixels");
            if (!v) return std::nullopt;
            if (!ParseNumber(v, 16, 16384, n)) {
                error = a + " needs a size in pixels between 16 and 16384, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            (a == "--width" ? o.width : o.height) = int(n);
            // Set by either option alone; the other side then keeps the value it had.
            o.sizeGiven = true;
        } else {
            error = "unknown option \"" + a + "\" (see --help)";
            return std::nullopt;
        }
    }
    // The combinations are checked after the loop, so the order of the options does not matter:
    // "--autoplay-days 3 --autoplay" is accepted.
    if (o.autoplayDays > 0 && !o.autoplay) {
        error = "--autoplay-days needs --autoplay";
        return std::nullopt;
    }
    if (o.autoplay && !o.replay.empty()) {
        error = "--autoplay and --replay both drive the finger; give one of them";
        return std::nullopt;
    }
    if (o.displayHz > 0 && !o.headless) {
        error = "--display-hz needs --headless (a window runs at its display's own rate)";
        return std::nullopt;
    }
    if (o.watch && o.contentDir.empty()) {
        error = "--watch needs --content DIR, the working copy to watch";
        return std::nullopt;
    }
    // The environment is consulted only when no --data-dir was given.
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    return o;
}

}  // namespace app
