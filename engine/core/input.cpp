/*
 * Keeps the last two raw samples and answers queries from them: held means down in the current
 * one, while pressed and released compare it with the previous one. Feed shifts the samples and
 * turns the raw touch flag into a single touch with a phase, so feeding twice before the game
 * reads loses the first sample's edges. Window size and full-screen state are kept beside this,
 * with a full-screen change stored as a request to be collected and its outcome reported back
 * separately.
 */
#include "engine/core/input.h"

#include <cstring>
#include <iterator>

namespace engine {

namespace {
struct InputStateData {
    RawInput previous;
    RawInput current;
    Touch touch;
    bool touchPresent = false;
};
InputStateData& InputState() {
    static InputStateData s;
    return s;
}
int g_width = 1280, g_height = 720;
bool g_fullscreen = false, g_fullscreenAsked = false, g_fullscreenWanted = false;
}  // namespace

void Input::Feed(const RawInput& raw) {
    InputStateData& s = InputState();
    // Must come before current is overwritten, or both samples would be equal and no press or
    // release would show.
    s.previous = s.current;
    s.current = raw;
    bool was = s.previous.touchDown, is = raw.touchDown;
    Touch& t = s.touch;
    if (is && !was) {
        t.phase = TouchPhase::Began;
        t.deltaPosition = {0.f, 0.f};
        t.position = raw.touchPosition;
        s.touchPresent = true;
    } else if (is && was) {
        // The stored position is still that of the last sample, so the difference is taken before
        // it is replaced: (100, 50) to (103, 46) gives (3, -4).
        t.deltaPosition = raw.touchPosition - t.position;
        t.phase = (t.deltaPosition.x != 0.f || t.deltaPosition.y != 0.f) ? TouchPhase::Moved
                                                                         : TouchPhase::Stationary;
        t.position = raw.touchPosition;
        s.touchPresent = true;
    } else if (!is && was) {
        // Released: one frame of Ended at the last known position.
        t.phase = TouchPhase::Ended;
        t.deltaPosition = {0.f, 0.f};
        s.touchPresent = true;
    } else {
        // Up in both samples: Canceled is just the resting value here, and TouchCount() is 0.
        t.phase = TouchPhase::Canceled;
        t.deltaPosition = {0.f, 0.f};
        s.touchPresent = false;
    }
}

void Input::Reset() {
    // Both samples are cleared, so a key held across a reset counts as newly pressed at the next
    // Feed.
    InputState() = InputStateData{};
}

int Input::TouchCount() {
    return InputState().touchPresent ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    // Index 0 returns the stored touch even when TouchCount() is 0, so check the count first.
    if (index != 0) return Touch{};
    return InputState().touch;
}

bool Input::GetKey(Key key) {
    return InputState().current.keys[int(key)];
}
bool Input::GetKeyDown(Key key) {
    return InputState().current.keys[int(key)] && !InputState().previous.keys[int(key)];
}
bool Input::GetKeyUp(Key key) {
    return !InputState().current.keys[int(key)] && InputState().previous.keys[int(key)];
}

Vec2 Input::LeftStick() {
    return InputState().current.leftStick;
}
bool Input::GetPadButton(PadButton button) {
    return InputState().current.pad[int(button)];
}
bool Input::GetPadButtonDown(PadButton button) {
    return InputState().current.pad[int(button)] && !InputState().previous.pad[int(button)];
}

namespace {
// In the order of Key.
constexpr const char* kKeyNames[] = {
    "A",  "B",    "C",    "D",     "E",      "F",     "G",     "H",   "I",         "J",  "K",  "L",
    "M",  "N",    "O",    "P",     "Q",      "R",     "S",     "T",   "U",         "V",  "W",  "X",
    "Y",  "Z",    "0",    "1",     "2",      "3",     "4",     "5",   "6",         "7",  "8",  "9",
    "Up", "Down", "Left", "Right", "Escape", "Enter", "Space", "Tab", "Backspace", "F1", "F2", "F3",
    "F4", "F5",   "F6",   "F7",    "F8",     "F9",    "F10",   "F11", "F12"};
// Catches a missing or extra name, but not two names in the wrong order.
static_assert(std::size(kKeyNames) == size_t(Key::Count), "every key has a name");
}  // namespace

const char* Input::KeyName(Key key) {
    // A value out of range gives an empty string, not null.
    int k = int(key);
    return k >= 0 && k < int(Key::Count) ? kKeyNames[k] : "";
}

bool Input::KeyFromName(const char* name, Key* out) {
    // The match is exact, including case, and `out` is left untouched when no name fits.
    for (int i = 0; i < int(Key::Count); ++i) {
        if (std::strcmp(kKeyNames[i], name) == 0) {
            *out = Key(i);
            return true;
        }
    }
    return false;
}

int Screen::Width() {
    return g_width;
}
int Screen::Height() {
    return g_height;
}
void Screen::SetSize(int width, int height) {
    g_width = width;
    g_height = height;
}
bool Screen::Fullscreen() {
    return g_fullscreen;
}
void Screen::SetFullscreen(bool on) {
    // Only records the wish: Fullscreen() keeps its answer until ReportFullscreen, and of two
    // requests made before one is taken, the later wins.
    g_fullscreenAsked = true;
    g_fullscreenWanted = on;
}
bool Screen::TakeFullscreenRequest(bool* on) {
    if (!g_fullscreenAsked) return false;
    // Cleared as it is taken, so each request is handed over once.
    g_fullscreenAsked = false;
    *on = g_fullscreenWanted;
    return true;
}
void Screen::ReportFullscreen(bool on) {
    g_fullscreen = on;
}

}  // namespace engine
