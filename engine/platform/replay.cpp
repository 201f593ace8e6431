/*
 * Turns a text script into a list of events and plays it back one frame at a time. Parsing splits
 * each line into tokens, checks numbers strictly and tracks what is held down, so a contradictory
 * script stops with an error naming the line. Playback keeps a running input state and a cursor
 * into the list, and relies on the parser's rule that frames start at 0 or later and never go
 * back: an event whose frame had already passed would hold the cursor there for good.
 */
#include "engine/platform/replay.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/file_read.h"

namespace engine {

namespace {

constexpr size_t kQuotedMax = 40;

// Tokens split at spaces and tabs; the first other control byte (NUL included) is returned in
// `control` so the line can be refused rather than read up to it.
std::vector<std::string> Tokens(const std::string& line, int& control) {
    // The comment is cut off first, so control bytes after a # are not looked at.
    std::string text = line.substr(0, line.find('#'));
    std::vector<std::string> out;
    std::string token;
    control = -1;
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (c == ' ' || c == '\t') {
            if (!token.empty()) out.push_back(std::move(token));
            token.clear();
        } else {
            if ((c < 0x20 || c == 0x7f) && control < 0) control = c;
            token += ch;
        }
    }
    if (!token.empty()) out.push_back(std::move(token));
    return out;
}

// A token as an error line shows it: quoted, and cut short when long.
std::string Quote(const std::string& s) {
    std::string out = "\"";
    out.append(s, 0, std::min(s.size(), kQuotedMax));
    if (s.size() > kQuotedMax)
        out += "...\" (" + std::to_string(s.size()) + " characters)";
    else
        out += "\"";
    return out;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digit test comes first because strtoll by itself would accept leading spaces and a sign.
// Digits alone can still overflow, which ERANGE catches: 9223372036854775807 passes and one more
// is refused.
bool ParseFrame(const std::string& s, int64_t& out) {
    if (s.empty() || !std::all_of(s.begin(), s.end(), IsDigit)) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE) return false;
    out = v;
    return true;
}

// Plain decimal only: an optional sign, digits, at most one point, no exponent, no hexadecimal.
bool ParseCoordinate(const std::string& s, float& out) {
    size_t at = !s.empty() && (s[0] == '-' || s[0] == '+') ? 1 : 0;
    size_t digits = 0, points = 0;
    for (size_t i = at; i < s.size(); ++i) {
        if (IsDigit(s[i]))
            ++digits;
        else if (s[i] == '.')
            ++points;
        else
            return false;
    }
    // So "-12.5", ".5" and "5." go on to strtof, while ".", "-" and "1.2.3" stop here; "1e3" and
    // "0x10" already failed at their letter.
    if (digits == 0 || points > 1) return false;
    errno = 0;
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    // The *end test also refuses a number that strtof left half read, as it does under a locale
    // whose decimal point is not a dot. Too many digits for a float end in ERANGE.
    if (end == s.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

constexpr const char* kKeyNames = "A..Z 0..9 Up Down Left Right Escape Enter Space Tab Backspace F1..F12";

}  // namespace

std::vector<ReplayEvent> ParseReplay(const std::string& text, const std::string& fileName) {
    std::vector<ReplayEvent> events;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    int64_t lastFrame = 0;
    // What the script has said so far, so that events that could never be seen are refused.
    bool touchDown = false;
    int64_t touchDownFrame = -1;
    bool keyHeld[int(Key::Count)] = {};
    // Read only while the key is held, and a key down always sets it first, so the starting 0 is
    // never taken for a real frame.
    int64_t keyDownFrame[int(Key::Count)] = {};

    while (std::getline(in, line)) {
        ++lineNo;
        // getline leaves the carriage return of a Windows line ending, which Tokens would
        // otherwise report as control byte 13.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Always throws, so the code after a failed check may rely on the condition having held.
        auto fail = [&](const std::string& reason) {
            throw ReplayError(fileName + ":" + std::to_string(lineNo) + ": " + reason);
        };
        int control = -1;
        std::vector<std::string> t = Tokens(line, control);
        if (control >= 0) fail("control byte " + std::to_string(control) + " in the line");
        if (t.empty()) continue;

        ReplayEvent e;
        e.line = lineNo;
        if (!ParseFrame(t[0], e.frame)) fail(Quote(t[0]) + " is not a frame number (a whole number from 0)");
        // An equal frame is accepted, so several events can share one frame and are applied in
        // file order.
        if (e.frame < lastFrame)
            fail("frame " + std::to_string(e.frame) + " comes after frame " + std::to_string(lastFrame));
        // Has to stay ahead of the reads of t[1] and t[2] below.
        if (t.size() < 3) fail("expected \"touch down|move|up\" or \"key down|up <name>\" after the frame");
        const std::string& device = t[1];
        const std::string& action = t[2];

        if (device == "touch") {
            if (action == "down" || action == "move") {
                if (t.size() != 5) fail("touch " + action + " needs an x and a y in pixels");
                if (!ParseCoordinate(t[3], e.position.x)) fail(Quote(t[3]) + " is not an x coordinate");
                if (!ParseCoordinate(t[4], e.position.y)) fail(Quote(t[4]) + " is not a y coordinate");
                if (action == "down") {
                    if (touchDown) fail("touch down while the touch is already down");
                    e.kind = ReplayEventKind::TouchDown;
                    touchDown = true;
                    touchDownFrame = e.frame;
                } else {
                    if (!touchDown) fail("touch move without a touch down");
                    e.kind = ReplayEventKind::TouchMove;
                }
            } else if (action == "up") {
                if (t.size() != 3) fail("touch up takes nothing after it");
                if (!touchDown) fail("touch up without a touch down");
                // ReplayInput::Next applies all events of a frame before it returns the sample. A
                // down and an up both at frame 10 would leave touchDown false in that sample; with
                // the up at 11, frame 10 shows the touch. Keys follow the same rule below.
                if (touchDownFrame == e.frame)
                    fail("touch up in the frame of its touch down would never be seen");
                e.kind = ReplayEventKind::TouchUp;
                touchDown = false;
            } else {
                fail("unknown touch event " + Quote(action) + " (down, move or up)");
            }
        } else if (device == "key") {
            if (action != "down" && action != "up")
                fail("unknown key event " + Quote(action) + " (down or up)");
            if (t.size() != 4) fail("key " + action + " needs one key name: " + kKeyNames);
            if (!Input::KeyFromName(t[3].c_str(), &e.key))
                fail("unknown key " + Quote(t[3]) + " (" + kKeyNames + ")");
            int k = int(e.key);
            if (action == "down") {
                if (keyHeld[k])
                    fail(std::string("key down ") + Input::KeyName(e.key) + " while it is already held");
                e.kind = ReplayEventKind::KeyDown;
                keyHeld[k] = true;
                keyDownFrame[k] = e.frame;
            } else {
                if (!keyHeld[k]) fail(std::string("key up ") + Input::KeyName(e.key) + " without a key down");
                if (keyDownFrame[k] == e.frame)
                    fail(std::string("key up ") + Input::KeyName(e.key) +
                         " in the frame of its key down would never be seen");
                e.kind = ReplayEventKind::KeyUp;
                keyHeld[k] = false;
            }
        } else {
            fail("unknown device " + Quote(device) + " (touch or key)");
        }
        lastFrame = e.frame;
        events.push_back(e);
    }
    return events;
}

std::vector<ReplayEvent> LoadReplayFile(const std::string& path) {
    // Only a plain file, within a cap far above any recording (a frame's events are a few bytes):
    // /dev/zero or a FIFO would otherwise be read for ever.
    constexpr size_t kMaxReplayBytes = size_t(64) << 20;
    struct stat st;
    // A folder gets its own message. When stat itself fails, the code falls through and
    // ReadRegularFile reports the problem.
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        throw ReplayError(path + ": is a folder, not a replay file");
    std::string text, error;
    if (!ReadRegularFile(path, kMaxReplayBytes, text, error)) {
        // A starts-with test on the helper's wording: such an error is replaced by a fixed text,
        // and any other is appended to read on from "the replay file". Rewording the helper's
        // message changes which branch is taken.
        if (error.rfind("cannot be read", 0) == 0) throw ReplayError(path + ": cannot read the replay file");
        throw ReplayError(path + ": the replay file " + error);
    }
    return ParseReplay(text, path);
}

// The state carries over between calls, so a frame without events repeats the last sample. A touch
// down at 3 and up at 6 gives touchDown true for frames 3, 4 and 5 and false from 6 on. After the
// last event the final state is returned for as long as it is asked for.
RawInput ReplayInput::Next() {
    while (next_ < events_.size() && events_[next_].frame == frame_) {
        const ReplayEvent& e = events_[next_++];
        switch (e.kind) {
            case ReplayEventKind::TouchDown:
            case ReplayEventKind::TouchMove:
                state_.touchDown = true;
                state_.touchPosition = e.position;
                break;
            case ReplayEventKind::TouchUp:
                // The position is left as it was, so the sample that ends the touch still carries
                // its last place.
                state_.touchDown = false;
                break;
            case ReplayEventKind::KeyDown:
                state_.keys[int(e.key)] = true;
                break;
            case ReplayEventKind::KeyUp:
                state_.keys[int(e.key)] = false;
                break;
        }
    }
    ++frame_;
    return state_;
}

}  // namespace engine
