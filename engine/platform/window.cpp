/*
 * Opens an SDL window with an OpenGL context and turns SDL's event queue into per-frame device
 * state. The constructor starts SDL, creates the window, the context and then the gamepads, and
 * the destructor undoes this in reverse. Each frame the caller runs Poll, which updates the shared
 * Data, and then DeviceInput, which returns a snapshot of it with the gamepads added. A press and
 * release that arrive in one Poll are split: the press shows at once, the release at the start of
 * the next Poll. Mouse and finger share one touch, and whichever went down first owns it until it
 * is let go.
 */
#include "engine/platform/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/platform/gamepad.h"
#include "engine/platform/gl_context.h"

namespace engine {

namespace {
// Whether the rectangle shows on some display, at least a grip's worth of it.
bool OnSomeDisplay(int x, int y, int w, int h) {
    // The overlap must reach this many units on both axes, or the whole side for a smaller window.
    // With a display spanning x 0 to 1920, a 1280 wide window at x = 1900 overlaps by 1920 - 1900
    // = 20, so that display does not count.
    constexpr int kGrip = 64;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect b;
        // The usable area leaves out docks and task bars; the full bounds stand in when it cannot
        // be read, and a display that gives neither is skipped.
        if (SDL_GetDisplayUsableBounds(i, &b) != 0 && SDL_GetDisplayBounds(i, &b) != 0) continue;
        // Negative when the two lie apart, which then fails the test below.
        int ox = std::min(x + w, b.x + b.w) - std::max(x, b.x);
        int oy = std::min(y + h, b.y + b.h) - std::max(y, b.y);
        if (ox >= std::min(kGrip, w) && oy >= std::min(kGrip, h)) return true;
    }
    return false;
}

// Translates an SDL key code to the engine's Key and returns false for keys the engine has no name
// for. `out` is left untouched in that case, so callers may read it only after true.
bool MapKey(SDL_Keycode code, Key& out) {
    // SDL's letter, digit and F1..F12 codes are contiguous, as ours are.
    if (code >= SDLK_a && code <= SDLK_z) {
        // SDLK_c is two past SDLK_a, so it becomes the Key two past Key::A. Reordering the
        // letters, digits or function keys in Key would break these three ranges.
        out = Key(int(Key::A) + (code - SDLK_a));
        return true;
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        out = Key(int(Key::Num0) + (code - SDLK_0));
        return true;
    }
    if (code >= SDLK_F1 && code <= SDLK_F12) {
        out = Key(int(Key::F1) + (code - SDLK_F1));
        return true;
    }
    switch (code) {
        case SDLK_UP:
            out = Key::Up;
            return true;
        case SDLK_DOWN:
            out = Key::Down;
            return true;
        case SDLK_LEFT:
            out = Key::Left;
            return true;
        case SDLK_RIGHT:
            out = Key::Right;
            return true;
        case SDLK_ESCAPE:
            out = Key::Escape;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            out = Key::Enter;
            return true;
        case SDLK_SPACE:
            out = Key::Space;
            return true;
        case SDLK_TAB:
            out = Key::Tab;
            return true;
        case SDLK_BACKSPACE:
            out = Key::Backspace;
            return true;
        default:
            return false;
    }
}
}  // namespace

// Everything Poll changes and the accessors read. `input` lasts between polls, since SDL reports
// changes and not what is currently held.
struct Window::Data {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Whether the driver accepted the swap interval, not merely whether it was asked for.
    bool vsync = false;
    // Also set while the window is hidden or the app is in the background.
    bool minimised = false;
    bool focused = true;
    bool fullscreen = false;
    // Left alone while fullscreen, maximised or minimised, so it holds the last ordinary place and
    // size.
    WindowPlacement windowed;
    // Device state. A press and release inside one poll still shows as down for one frame.
    RawInput input;
    bool releaseTouch = false;
    // One flag per key: the key went down and up within the last poll and is let go at the start
    // of the next.
    bool releaseKey[int(Key::Count)] = {};
    // Never true together with fingerDown: each kind of press is ignored while the other is held.
    bool mouseDown = false;
    bool fingerDown = false;
    // Meaningful only while fingerDown is true.
    SDL_FingerID finger = 0;
    std::unique_ptr<Gamepads> pads;

    // Window coordinates (top-left origin) to drawable pixels with the origin bottom-left.
    Vec2 ToScreen(float x, float y) const {
        // On a high-DPI display with a 1280x720 window and a 2560x1440 drawable, both scales are
        // 2, so the point (100, 50) becomes (200, 1440 - 100) = (200, 1340).
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        float sx = ww > 0 ? float(dw) / float(ww) : 1.f, sy = wh > 0 ? float(dh) / float(wh) : 1.f;
        return {x * sx, float(dh) - y * sy};
    }
    void Press(Vec2 p) {
        input.touchDown = true;
        input.touchPosition = p;
        // A new press cancels a release still held back, so press, release, press in one poll ends
        // with the touch down.
        releaseTouch = false;
    }
    // Only a windowed, unmaximised window's place is worth restoring.
    void RememberPlacement() {
        // The flag is tested as well as SDL's state because the resize events of a switch to
        // fullscreen are read after SetFullscreen has set it; without this they would overwrite
        // the windowed size with the desktop's.
        if (fullscreen || (SDL_GetWindowFlags(window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)))
            return;
        SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
        SDL_GetWindowSize(window, &windowed.width, &windowed.height);
    }
    void Release() {
        // Released in the poll that pressed it: keep it down this frame, let go next frame.
        releaseTouch = true;
    }
};

Window::Window(const WindowSettings& s) : d_(std::make_unique<Data>()) {
    // Must come before SDL starts, which is when it picks its video driver.
    if (s.offscreen) ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Touches would also arrive as mouse events; touch 0 is read from the finger events directly.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw WindowError(std::string("cannot start the video system: ") + SDL_GetError());
    // GL attributes apply to windows created afterwards, so all of them are set before
    // SDL_CreateWindow.
    RequestGlContext();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into its own target and only copies the colour here: no depth buffer.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.resizable && !s.offscreen) flags |= SDL_WINDOW_RESIZABLE;
    const bool placed = s.placed && !s.offscreen && OnSomeDisplay(s.x, s.y, s.width, s.height);
    d_->window = SDL_CreateWindow(s.title.c_str(), placed ? s.x : int(SDL_WINDOWPOS_CENTERED),
                                  placed ? s.y : int(SDL_WINDOWPOS_CENTERED), s.width, s.height, flags);
    if (!d_->window) {
        // The message is copied before the clean-up calls, which may replace SDL's last error. The
        // destructor does not run when a constructor throws, so each failure here undoes by hand
        // what was already started.
        std::string e = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError("cannot open a window: " + e);
    }
    d_->context = SDL_GL_CreateContext(d_->window);
    if (!d_->context) {
        std::string e = SDL_GetError();
        SDL_DestroyWindow(d_->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError(std::string("cannot create an ") + GlContextName() + " context: " + e);
    }
    SDL_GL_MakeCurrent(d_->window, d_->context);
    d_->pads = std::make_unique<Gamepads>();
    // vsync() reports true only if SDL returns 0 here. Offscreen there is no display to wait for,
    // so the interval is 0 whatever the settings ask.
    if (s.vsync && !s.offscreen)
        d_->vsync = SDL_GL_SetSwapInterval(1) == 0;
    else
        SDL_GL_SetSwapInterval(0);
    // Gives placement() a value before any move or resize event has arrived.
    d_->RememberPlacement();
    if (s.fullscreen && !s.offscreen) SetFullscreen(true);
}

Window::~Window() {
    // The gamepads go while SDL is still running, and the context before the window it was made
    // for.
    d_->pads.reset();
    if (d_->context) SDL_GL_DeleteContext(d_->context);
    if (d_->window) SDL_DestroyWindow(d_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(d_->window, &w, &h);
    return w;
}
int Window::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(d_->window, &w, &h);
    return h;
}
bool Window::paused() const {
    return d_->minimised || !d_->focused;
}
bool Window::vsync() const {
    return d_->vsync;
}

void Window::SetFullscreen(bool on) {
    // Stops a repeated call from asking SDL for a switch that is already in effect.
    if (on == d_->fullscreen) return;
    // Has to run before the switch, while SDL still reports the windowed place and size.
    if (on) d_->RememberPlacement();
    // Desktop fullscreen keeps the video mode, so switching is quick and other windows survive it.
    if (SDL_SetWindowFullscreen(d_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) d_->fullscreen = on;
}

bool Window::fullscreen() const {
    return d_->fullscreen;
}

WindowPlacement Window::placement() const {
    return d_->windowed;
}

WindowEvents Window::Poll() {
    Data& d = *d_;
    WindowEvents out;
    // Taken before any event is read, for the comparison at the end.
    bool wasPaused = paused();
    // Releases held back from the last poll take effect now.
    if (d.releaseTouch) {
        // Done before reading events, so that a new press in this poll is not wiped out by the old
        // release.
        d.input.touchDown = false;
        d.releaseTouch = false;
    }
    for (int k = 0; k < int(Key::Count); ++k) {
        if (d.releaseKey[k]) d.input.keys[k] = false;
        d.releaseKey[k] = false;
    }
    // Marks what went down during this call. A release looks here to decide between taking effect
    // at once and waiting for the next poll.
    bool pressedNow[int(Key::Count)] = {};
    bool touchPressedNow = false;
    d.pads->BeginPoll();

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                out.quit = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                d.minimised = true;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                d.minimised = false;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        d.minimised = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        d.minimised = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        d.focused = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        d.focused = true;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        out.resized = true;
                        d.RememberPlacement();
                        break;
                    case SDL_WINDOWEVENT_MOVED:
                        d.RememberPlacement();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // A left press is ignored while a finger holds the touch. mouseDown then stays
                // false, so the motion and release that follow are ignored too.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || d.fingerDown)
                    break;
                d.mouseDown = true;
                d.Press(d.ToScreen(float(e.button.x), float(e.button.y)));
                touchPressedNow = true;
                break;
            case SDL_MOUSEMOTION:
                // Without a held button the pointer does not move the touch: its position stays
                // where it last was.
                if (e.motion.which == SDL_TOUCH_MOUSEID || !d.mouseDown) break;
                d.input.touchPosition = d.ToScreen(float(e.motion.x), float(e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !d.mouseDown)
                    break;
                d.mouseDown = false;
                d.input.touchPosition = d.ToScreen(float(e.button.x), float(e.button.y));
                // Press and release in one poll would otherwise leave touchDown false by the time
                // DeviceInput is called, and the click would be lost.
                if (touchPressedNow)
                    d.Release();
                else
                    d.input.touchDown = false;
                break;
            case SDL_FINGERDOWN: {
                if (d.fingerDown || d.mouseDown) break;  // only the first finger is touch 0
                d.fingerDown = true;
                d.finger = e.tfinger.fingerId;
                int w = width(), h = height();
                // SDL gives finger positions as 0..1 from the top left, so they scale straight to
                // drawable pixels with y flipped. On a 1280x720 drawable, (0.25, 0.25) lands at
                // (320, 540).
                d.Press({e.tfinger.x * float(w), (1.f - e.tfinger.y) * float(h)});
                touchPressedNow = true;
                break;
            }
            case SDL_FINGERMOTION:
                if (!d.fingerDown || e.tfinger.fingerId != d.finger) break;
                d.input.touchPosition = {e.tfinger.x * float(width()), (1.f - e.tfinger.y) * float(height())};
                break;
            case SDL_FINGERUP:
                // Other fingers may lift without ending the touch; only the id stored at the press
                // counts.
                if (!d.fingerDown || e.tfinger.fingerId != d.finger) break;
                d.fingerDown = false;
                if (touchPressedNow)
                    d.Release();
                else
                    d.input.touchDown = false;
                break;
            case SDL_KEYDOWN: {
                // The window's own keys: the game never sees them.
                const SDL_Keycode sym = e.key.keysym.sym;
                const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                if (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))) {
                    // Holding the key down sends repeats, which would flip the mode back and
                    // forth. They are still swallowed by the break below.
                    if (!e.key.repeat) {
                        SetFullscreen(!d.fullscreen);
                        out.fullscreenChanged = true;
                        // The drawable size changes with the mode, so the caller is told in this
                        // same poll instead of waiting for SDL's size event.
                        out.resized = true;
                    }
                    break;
                }
                Key k;
                // Repeats carry no new press. `k` is set only when MapKey succeeds, so it is not
                // read before this test.
                if (e.key.repeat || !MapKey(sym, k)) break;
                d.input.keys[int(k)] = true;
                // Pressed again after a release in the same poll: the key stays down, and the
                // held-back release is dropped.
                d.releaseKey[int(k)] = false;
                pressedNow[int(k)] = true;
                break;
            }
            case SDL_KEYUP: {
                Key k;
                if (!MapKey(e.key.keysym.sym, k)) break;
                // For a tap inside one poll the key stays true for this frame's DeviceInput and is
                // cleared when the next Poll begins. A key held since an earlier poll is let go
                // immediately.
                if (pressedNow[int(k)])
                    d.releaseKey[int(k)] = true;
                else
                    d.input.keys[int(k)] = false;
                break;
            }
            default:
                // Events not handled above go to the gamepads, which BeginPoll has prepared for
                // this round.
                d.pads->Handle(e);
                break;
        }
    }
    // Compares only the states before and after, so losing and regaining focus within one poll
    // reports no change.
    out.pauseChanged = paused() != wasPaused;
    return out;
}

void Window::WaitForEvents(int timeoutMs) {
    // With a null event SDL leaves what arrived in the queue, so the next Poll still sees it.
    SDL_WaitEventTimeout(nullptr, timeoutMs);
}

RawInput Window::DeviceInput() const {
    // The gamepads fill in a copy, so their values do not leak into the keyboard and touch state
    // kept between polls.
    RawInput raw = d_->input;
    d_->pads->Fill(raw);
    return raw;
}

void Window::Present() {
    SDL_GL_SwapWindow(d_->window);
}

double Window::Now() {
    // Set on the first call, which therefore returns about zero. Subtracting the integer counters
    // before converting keeps the precision that large counter values would lose in a double.
    static const Uint64 start = SDL_GetPerformanceCounter();
    return double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
}

}  // namespace engine
