#pragma once
// The input state the game reads: touch 0 and the developer keys. Devices and the replay feed it the
// same raw samples once per frame, and the phases are derived here for both.
#include "engine/core/vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.f};  // screen pixels, origin bottom-left
    Vec2 deltaPosition{0.f};
    TouchPhase phase = TouchPhase::Canceled;
};

enum class Key { L, M, S, Up, Down, Left, Right, Count };

// What a device or the replay says this frame: is the finger down and where, which keys are held.
struct RawInput {
    bool touchDown = false;
    Vec2 touchPosition{0.f};
    bool keys[int(Key::Count)] = {};
};

class Input {
public:
    static int TouchCount();
    // Touch 0; when no finger is on the screen its phase reads Canceled.
    static Touch GetTouch(int index);
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);

    // Called once per frame, before any per-frame hook, by whoever owns the device.
    static void Feed(const RawInput& raw);
    static void Reset();
    // Parses "L", "M", "S", "Up", "Down", "Left", "Right"; false when unknown.
    static bool KeyFromName(const char* name, Key* out);
};

// The screen (window or offscreen target) in pixels.
class Screen {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
};

}  // namespace engine
