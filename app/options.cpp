#include "app/options.h"

#include <cstdlib>
#include <cstring>

namespace app {

namespace {
bool ParseNumber(const char* text, long min, long max, long& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (*end != '\0' || v < min || v > max) return false;
    out = v;
    return true;
}

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/ferrous";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/ferrous";
    return ".ferrous";
}
}  // namespace

const char* Usage() {
    return "usage: ferrous [--data-dir DIR] [--content DIR] [--headless] [--frames N] [--replay FILE]\n"
           "               [--screenshot FILE.png] [--width W --height H] [--fps] [--mute]\n"
           "               [--reset-save] [--proving-ground] [--autoplay [--autoplay-days N]]\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                error = a + " needs " + what;
                return nullptr;
            }
            return argv[++i];
        };
        long n = 0;
        if (a == "--help" || a == "-h") {
            o.help = true;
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
            o.autoplayDays = int(n);
        } else if (a == "--reset-save") {
            o.resetSave = true;
        } else if (a == "--proving-ground") {
            o.provingGround = true;
        } else if (a == "--data-dir") {
            const char* v = value("a directory");
            if (!v) return std::nullopt;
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
        } else if (a == "--frames") {
            const char* v = value("a number of frames");
            if (!v) return std::nullopt;
            if (!ParseNumber(v, 0, 1L << 40, n)) {
                error = "--frames needs a whole number of frames, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--replay") {
            const char* v = value("a file");
            if (!v) return std::nullopt;
            o.replay = v;
        } else if (a == "--screenshot") {
            const char* v = value("a file");
            if (!v) return std::nullopt;
            o.screenshot = v;
        } else if (a == "--width" || a == "--height") {
            const char* v = value("a size in pixels");
            if (!v) return std::nullopt;
            if (!ParseNumber(v, 16, 16384, n)) {
                error = a + " needs a size in pixels between 16 and 16384, not \"" + std::string(v) + "\"";
                return std::nullopt;
            }
            (a == "--width" ? o.width : o.height) = int(n);
            o.sizeGiven = true;
        } else {
            error = "unknown option \"" + a + "\" (see --help)";
            return std::nullopt;
        }
    }
    if (o.autoplayDays > 0 && !o.autoplay) {
        error = "--autoplay-days needs --autoplay";
        return std::nullopt;
    }
    if (o.autoplay && !o.replay.empty()) {
        error = "--autoplay and --replay both drive the finger; give one of them";
        return std::nullopt;
    }
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    return o;
}

}  // namespace app
