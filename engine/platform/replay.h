#pragma once
// Input replay: a plain-text script of touch and key events, one per line, turned into the same
// per-frame raw samples the devices produce. Free of SDL so that tests and headless runs use it.
//
//   <frame> touch down <x> <y>     touch 0 begins (screen pixels, origin bottom-left)
//   <frame> touch move <x> <y>     touch 0 moves; frames between moves read as stationary
//   <frame> touch up               touch 0 ends
//   <frame> key down <name>        a key's name (Input::KeyName); held until its key up
//   <frame> key up <name>
//   # starts a comment, anywhere on a line
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/input.h"

namespace engine {

// A malformed script. what() is one line: "FILE:LINE: reason".
class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class ReplayEventKind { TouchDown, TouchMove, TouchUp, KeyDown, KeyUp };

struct ReplayEvent {
    int64_t frame = 0;
    ReplayEventKind kind = ReplayEventKind::TouchDown;
    Vec2 position{0.f};  // touch down / move
    Key key = Key::L;    // key down / up
    int line = 0;
};

// Parses a whole script; `fileName` only labels errors. Events stay in file order, which must not go
// back in frames. Throws ReplayError on the first bad line.
std::vector<ReplayEvent> ParseReplay(const std::string& text, const std::string& fileName);
// Reads and parses a file; an unreadable file is a ReplayError too.
std::vector<ReplayEvent> LoadReplayFile(const std::string& path);

// Plays a parsed script frame by frame.
class ReplayInput {
public:
    explicit ReplayInput(std::vector<ReplayEvent> events) : events_(std::move(events)) {}
    // The sample for the next frame (0, 1, 2, ...): the state after that frame's events.
    RawInput Next();
    int64_t nextFrame() const { return frame_; }
    // True once every event has been fed.
    bool finished() const { return next_ >= events_.size(); }

private:
    std::vector<ReplayEvent> events_;
    size_t next_ = 0;
    int64_t frame_ = 0;
    RawInput state_;
};

}  // namespace engine
