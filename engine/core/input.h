#pragma once
// The input state the game reads: touch 0 and the keyboard. Devices and the replay feed it the same
// raw samples once per frame, and the phases are derived here for both.
#include "engine/core/vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.f};  // screen pixels, origin bottom-left
    Vec2 deltaPosition{0.f};
    TouchPhase phase = TouchPhase::Canceled;
};

// The keys a game may read, in rows by kind. Each has one name (KeyName), used by replays: "A".."Z",
// "0".."9", "Up", "Down", "Left", "Right", "Escape", "Enter", "Space", "Tab", "Backspace", "F1".."F12".
// clang-format off
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Up, Down, Left, Right,
    Escape, Enter, Space, Tab, Backspace,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

// A game controller's buttons, by place on the pad (South is the lower face button).
enum class PadButton { South, East, West, North, Back, Start, DpadUp, DpadDown, DpadLeft, DpadRight, Count };

// What a device or the replay says this frame: is the finger down and where, which keys are held, and
// the game controllers' left stick and buttons (all plugged-in controllers together).
struct RawInput {
    bool touchDown = false;
    Vec2 touchPosition{0.f};
    bool keys[int(Key::Count)] = {};
    // x right, y up, length 0..1, the dead zone already taken out.
    Vec2 leftStick{0.f};
    bool pad[int(PadButton::Count)] = {};
};

class Input {
public:
    static int TouchCount();
    // Touch 0; when no finger is on the screen its phase reads Canceled.
    static Touch GetTouch(int index);
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static Vec2 LeftStick();
    static bool GetPadButton(PadButton button);
    static bool GetPadButtonDown(PadButton button);

    // Called once per frame, before any per-frame hook, by whoever owns the device.
    static void Feed(const RawInput& raw);
    static void Reset();
    // The key of a name (exact case); false when there is no such key.
    static bool KeyFromName(const char* name, Key* out);
    static const char* KeyName(Key key);
};

// The screen (window or offscreen target) in pixels.
class Screen {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
    // Whether the screen fills the display, as its owner (the window) last reported it.
    static bool Fullscreen();
    // Asks the owner to switch; it takes the request after the frame (see TakeFullscreenRequest).
    static void SetFullscreen(bool on);
    // For the owner: the pending request, if any (cleared), and what it is now.
    static bool TakeFullscreenRequest(bool* on);
    static void ReportFullscreen(bool on);
};

}  // namespace engine
