#pragma once
// A slot in the frame for an engine module above core (physics, tweens, renderer, store).
// World calls these at the places the frame order gives them.

namespace engine {

class Subsystem {
public:
    virtual ~Subsystem() = default;
    // First thing in a frame, before anything moves: notes on where things stood (the renderer's
    // blending between frames).
    virtual void BeginFrame() {}
    // Once per fixed step, after the per-step hooks: simulate, then report triggers.
    virtual void PhysicsStep(float /*dt*/) {}
    // After the physics steps, right before the per-frame hooks: work whose results game code reads in
    // the same frame (UI pointer events).
    virtual void PreFrame() {}
    // After routines resume: tweens and delayed calls.
    virtual void Animate(float /*dt*/, float /*unscaledDt*/) {}
    // Drawing (skipped when the world runs headless without a renderer).
    virtual void Render() {}
    // After end-of-frame destruction: commits and other per-frame flushes.
    virtual void EndOfFrame() {}
    virtual void Pause(bool /*paused*/) {}
    virtual void Quit() {}
};

}  // namespace engine
