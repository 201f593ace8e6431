// The game's singletons hear the subsystems below them through events: each listens once while it
// lives and lets go when it is destroyed, so a world torn down leaves no listener behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/collection/CollactableCube.h"
#include "game/collection/CraneModel.h"
#include "game/game_fixture.h"
#include "game/input/InputControl.h"
#include "game/input/Joystick.h"
#include "game/production/Coin.h"
#include "game/progression/GameManager.h"
#include "game/progression/LevelController.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/UIManager.h"

namespace {

// One singleton with the way to add it and the events it must listen to. The counts are functions
// because they are read again at each stage of its life.
struct Case {
    std::string name;
    std::function<engine::Component*(engine::GameObject*)> add;
    std::vector<std::function<int()>> listeners;
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"GameManager",
         [](engine::GameObject* o) { return o->AddComponent<game::GameManager>(); },
         {[] { return game::Coin::onPaid.listenerCount(); },
          [] { return game::InputControl::onDevMoney.listenerCount(); },
          [] { return game::GameplayPanel::onNextDay.listenerCount(); }}},
        {"UIManager",
         [](engine::GameObject* o) { return o->AddComponent<game::UIManager>(); },
         {[] { return game::CraneModel::onOverloaded.listenerCount(); },
          [] { return game::CraneModel::onBackToNormal.listenerCount(); },
          [] { return game::Joystick::onFirstTouch.listenerCount(); }}},
        {"LevelController",
         [](engine::GameObject* o) { return o->AddComponent<game::LevelController>(); },
         {[] { return game::CollactableCube::onIdentifierDelivered.listenerCount(); }}},
    };
    return cases;
}

// Keeps the order of the case's listeners, so two results can be compared element by element.
std::vector<int> Counts(const Case& c) {
    std::vector<int> out;
    for (auto& count : c.listeners) out.push_back(count());
    return out;
}

using SingletonListenersTest = gametest::GameTest;

TEST_F(SingletonListenersTest, EachListensOnceWhileItLives) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Later counts are compared with these rather than with 0, so a listener that was there
        // already does not disturb the test.
        const std::vector<int> before = Counts(c);
        engine::GameObject* object = engine::CreateObject(c.name);
        c.add(object);
        std::vector<int> living = before;
        // Every event in the case must gain exactly one listener: from 0 the count goes to 1, and
        // a second subscription would show as 2.
        for (int& n : living) ++n;
        EXPECT_EQ(Counts(c), living);
        engine::Destroy(object);
        // The destroyed object gets a frame to go before the counts are read. They must then be
        // back where they began, since a listener left behind would outlive its object.
        Frames(1);
        EXPECT_EQ(Counts(c), before);
    }
}

}  // namespace
