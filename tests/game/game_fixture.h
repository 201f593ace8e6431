/*
 * Puts the engine and game state that outlives a single test into a known condition before each
 * one, and gives tests a hand-driven clock and frame loop. Analytics reads the time through a
 * callback on `now`, so time there passes only by Advance, while the frame helpers step
 * World::Current(), which need not be the member `world`.
 */
#pragma once
// A clean world, save store, clock and log for game tests.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/core.h"
#include "engine/platform/prefs.h"
#include "game/common/DevKeys.h"
#include "game/common/LevelProgress.h"
#include "game/progression/Analytics.h"

namespace gametest {

class GameTest : public ::testing::Test {
public:
    void SetUp() override {
        engine::Log::SetStderr(false);
        engine::Prefs::Use(nullptr);
        engine::Screen::SetSize(1280, 720);
        engine::Input::Reset();
        // Game tests press the developer keys as a developer run would.
        game::DevKeys::SetEnabled(true);
        game::LevelProgress::Reset();
        game::LevelProgress::onProgressUpdate.RemoveAllListeners();
        game::LevelProgress::onProgressComplete.RemoveAllListeners();
        now = std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 56));
        // The callback holds `this`, so TearDown has to clear it before the fixture is destroyed.
        game::Analytics::SetClock([this] { return now; });
        game::Analytics::SetOutbox("");
        game::Analytics::SetAttributionOutbox("");
    }
    void TearDown() override {
        game::Analytics::SetClock(nullptr);
        engine::Prefs::Use(nullptr);
        game::DevKeys::SetEnabled(false);
    }

    void Advance(std::chrono::seconds s) { now += s; }
    // Frames of `dt` seconds.
    void Frames(int n, float dt = engine::World::kHeadlessFrameTime) {
        for (int i = 0; i < n; ++i) {
            engine::Input::Feed(engine::RawInput{});
            engine::World::Current().Frame(dt);
        }
    }
    // Rounds to whole frames at 60 a second: 0.51 s gives 31.1, cut to 31.
    void Seconds(float s) { Frames(int(s * 60.f + 0.5f)); }
    void PressL() {
        engine::RawInput raw;
        raw.keys[int(engine::Key::L)] = true;
        // L is down for this one frame; the next Frames call feeds empty input and lets it go.
        engine::Input::Feed(raw);
        engine::World::Current().Frame(engine::World::kHeadlessFrameTime);
    }

    // Declared before `world`, so it is destroyed after it.
    engine::LogCapture log;
    engine::World world;
    std::chrono::system_clock::time_point now;
};

}  // namespace gametest
