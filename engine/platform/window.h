#pragma once
// The game's window (or an offscreen surface) with an OpenGL 3.3 core context, and the input devices
// read through it: the left mouse button or the first finger as touch 0, the keyboard and the game
// controllers.
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/input.h"

namespace engine {

class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowSettings {
    std::string title = "Ferrous";
    // Size in window coordinates (on a high-DPI display the drawable has more pixels).
    int width = 1280;
    int height = 720;
    // Where the top-left corner goes on the desktop; centred when not given. A place that no display
    // shows any more (a monitor unplugged since) is centred too.
    bool placed = false;
    int x = 0, y = 0;
    bool fullscreen = false;
    // Renders without a display (the offscreen video driver); nothing is shown.
    bool offscreen = false;
    bool resizable = true;
    bool vsync = true;
};

// What happened since the last poll.
struct WindowEvents {
    bool quit = false;
    bool resized = false;
    bool pauseChanged = false;       // `paused()` changed: minimised or focus lost, or back
    bool fullscreenChanged = false;  // F11 or Alt+Enter switched it
};

// The window's place on the desktop while not fullscreen, what is worth remembering between runs.
struct WindowPlacement {
    int x = 0, y = 0;
    int width = 0, height = 0;  // window coordinates
};

class Window {
public:
    // Opens the window and makes its context current. Throws WindowError with one line.
    explicit Window(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drawable size in pixels (what Screen reports to the game).
    int width() const;
    int height() const;
    bool paused() const;
    bool vsync() const;

    // Fills the desktop (without changing its video mode) or goes back to the window it was.
    // F11 and Alt+Enter toggle it from Poll.
    void SetFullscreen(bool on);
    bool fullscreen() const;
    // The last place and size the window had while windowed (kept while fullscreen).
    WindowPlacement placement() const;

    // Reads pending events and updates the device state; returns what the loop must act on.
    WindowEvents Poll();
    // Blocks until an event arrives or the timeout passes (used while paused).
    void WaitForEvents(int timeoutMs);
    // The device sample for this frame, for Input::Feed.
    RawInput DeviceInput() const;
    void Present();

    // Seconds since an arbitrary start, monotonic.
    static double Now();

private:
    struct Data;
    std::unique_ptr<Data> d_;
};

}  // namespace engine
