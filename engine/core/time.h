#pragma once
// Game time of the current world. Game time is scaled by timeScale; real time is not.

#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 1.f / 60.f;
    float unscaledDeltaTime = 1.f / 60.f;
    float timeScale = 1.f;
    float fixedDeltaTime = 0.02f;
    int maxPhysicsStepsPerFrame = 4;
    int targetFrameRate = 60;
    int64_t frameCount = 0;      // index of the frame in progress, from 0
    double timeD = 0.0;          // game seconds at the start of this frame
    double unscaledTimeD = 0.0;  // real seconds at the start of this frame
    double physicsAccumulator = 0.0;
    // Real seconds the display took for its last frame, set by whoever drives the display; 0 when
    // nobody does (tests, tools): then each game frame counts as one drawn frame.
    float displayDeltaTime = 0.f;
};

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Real seconds between the last two drawn frames: the display's pace, for frame-rate readouts.
    // The game itself always steps in frames of the same length.
    static float DisplayDeltaTime();
    static float FixedDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float Now();  // game seconds
    static float UnscaledNow();
    static int64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace engine
