#pragma once
// The frame loop, one display frame a Step: the game frames real time asks for (each exactly 1/60 s,
// each with its own input sample), then one drawing between the last two of them. The desktop calls
// Step in a loop; a browser calls it from each animation frame.
#include <cstdint>
#include <functional>

#include "app/input_source.h"
#include "engine/core/frame_clock.h"

namespace engine {
class Renderer;
class Window;
class World;
}  // namespace engine

namespace app {

struct LoopSettings {
    int64_t frames = -1;  // game frames to run; -1: until closed
    bool headless = false;
    int displayHz = 0;          // headless: the display rate pretended; 0: one drawing a game frame
    bool finalPicture = false;  // the last frame's picture is wanted (a screenshot)
    bool hostPaced = false;     // Step is called once a display frame (a browser); it must never block
    std::function<void()> beforeGameFrame;  // right before each game frame (the content watch)
};

class MainLoop {
public:
    // `window` and `renderer` may be null (headless without a picture).
    MainLoop(engine::World& world, engine::Window* window, engine::Renderer* renderer, InputSource& input,
             LoopSettings settings);

    // One display frame. False once the run is over (closed, its frames run, the pilot done).
    bool Step();
    // Once the run is over: a picture of the last game frame, if the last drawing was not one.
    void Finish();

    int64_t framesRun() const { return stepped_; }

private:
    // Events before a game frame; false when the window was closed.
    bool Poll();
    bool WaitWhilePaused();
    void StepGameFrame(bool draw);
    double DisplaySeconds();

    engine::World& world_;
    engine::Window* window_;
    engine::Renderer* renderer_;
    InputSource& input_;
    LoopSettings settings_;
    engine::FrameClock clock_;
    double last_ = 0.0;
    int64_t stepped_ = 0;
    bool over_ = false;
    bool pictureCurrent_ = false;  // the last drawing was a picture of the last game frame
    bool paused_ = false;          // host paced: paused at an earlier display frame
};

}  // namespace app
