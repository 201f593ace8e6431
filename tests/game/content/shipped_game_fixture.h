#pragma once
// The shipped game started in-process at a chosen location, for tests that play its real yards.
#include "content/boot.h"
#include "engine/physics/layers.h"
#include "engine/platform/prefs.h"
#include "game/game_fixture.h"

namespace gametest {

class ShippedGameTest : public GameTest {
protected:
    void TearDown() override {
        engine::Layers::Reset();
        GameTest::TearDown();
    }
    // Starts the game in location `index` and plays until the first day is on.
    void StartAt(int index) {
        engine::Prefs::Use(nullptr);
        engine::Prefs::SetInt("_currentLocationIndex", index);
        content::Load({FERROUS_CONTENT_DIR, ""});
        content::BuildMainScene();
        Frames(60);
    }
};

}  // namespace gametest
