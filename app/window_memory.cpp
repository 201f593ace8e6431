#include "app/window_memory.h"

#include "engine/platform/prefs.h"
#include "game/common/SaveKeys.h"

namespace app {

namespace {
// Smaller than this is a window nobody meant to keep (and the store may be hand-edited).
constexpr int kSmallest = 160;
}  // namespace

engine::WindowSettings RememberedWindow(const Options& options) {
    namespace keys = game::SaveKeys;
    using engine::Prefs;
    engine::WindowSettings ws;
    ws.width = options.width;
    ws.height = options.height;
    ws.offscreen = options.headless;
    // A headless run draws exactly what it was asked for, whatever a player did with the window.
    if (options.headless) return ws;
    if (!options.sizeGiven && Prefs::HasKey(keys::WindowWidth) && Prefs::HasKey(keys::WindowHeight)) {
        int w = Prefs::GetInt(keys::WindowWidth), h = Prefs::GetInt(keys::WindowHeight);
        if (w >= kSmallest && h >= kSmallest && w <= 16384 && h <= 16384) {
            ws.width = w;
            ws.height = h;
            if (Prefs::HasKey(keys::WindowX) && Prefs::HasKey(keys::WindowY)) {
                ws.placed = true;
                ws.x = Prefs::GetInt(keys::WindowX);
                ws.y = Prefs::GetInt(keys::WindowY);
            }
        }
    }
    ws.fullscreen = Prefs::GetInt(keys::WindowFullscreen, 0) != 0;
    return ws;
}

void RememberWindow(const engine::Window& window) {
    namespace keys = game::SaveKeys;
    using engine::Prefs;
    const engine::WindowPlacement p = window.placement();
    // Only what changed is written, so an idle frame commits nothing.
    auto keep = [](const char* key, int value) {
        if (!Prefs::HasKey(key) || Prefs::GetInt(key) != value) Prefs::SetInt(key, value);
    };
    if (p.width > 0 && p.height > 0) {
        keep(keys::WindowWidth, p.width);
        keep(keys::WindowHeight, p.height);
        keep(keys::WindowX, p.x);
        keep(keys::WindowY, p.y);
    }
    keep(keys::WindowFullscreen, window.fullscreen() ? 1 : 0);
}

}  // namespace app
