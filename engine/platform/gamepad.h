#pragma once
// The game controllers: opened when plugged in (also those present at start), closed when pulled out,
// and read together as one left stick and one set of buttons. Fed SDL's events by the window.
#include <memory>

#include "engine/core/input.h"

union SDL_Event;

namespace engine {

class Gamepads {
public:
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Before the events of a poll: releases held back from the last one take effect.
    void BeginPoll();
    // Returns true for a controller event (taken here).
    bool Handle(const SDL_Event& e);
    // The stick and buttons of every open controller, into a device sample.
    void Fill(RawInput& raw) const;
    int count() const;

    // A stick reading (-1..1 per axis, y down as controllers report it) with the dead zone taken out:
    // x right, y up, length 0..1, rising from 0 at the edge of the dead zone.
    static Vec2 Shape(float x, float y);
    static constexpr float kDeadZone = 0.2f;

private:
    struct Data;
    std::unique_ptr<Data> d_;
};

}  // namespace engine
