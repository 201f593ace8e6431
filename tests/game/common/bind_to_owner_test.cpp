#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "game/common/BindToOwner.h"
#include "game/game_fixture.h"

namespace {

std::vector<int> calls;  // outside the owner, so a call after its end would still show here

class Recorder : public engine::Component {
public:
    void Note(int bound, int given) { calls.push_back(bound * 100 + given); }
};

using BindToOwnerTest = gametest::GameTest;

// A callback kept by someone else (a tween, an event) reaches its owner with the bound and the
// given values, and is a no-op once the owner has been destroyed.
TEST_F(BindToOwnerTest, CallsWhileTheOwnerLivesAndNothingAfter) {
    calls.clear();
    auto* recorder = engine::CreateObject("Recorder")->AddComponent<Recorder>();
    std::function<void(int)> callback = game::BindToOwner(recorder, &Recorder::Note, 7);
    std::function<void()> body = game::BindToOwner(recorder, [](Recorder* self) { self->Note(0, 1); });
    callback(3);
    body();
    EXPECT_EQ(calls, (std::vector<int>{703, 1}));

    engine::Destroy(&recorder->gameObject());
    Frames(1);
    callback(4);
    body();
    EXPECT_EQ(calls, (std::vector<int>{703, 1}));
}

class Single : public engine::Component {
public:
    static inline engine::Handle<Single> Instance;
    void OnCreate() override { Instance = this; }
    void Note(int given) { calls.push_back(id * 100 + given); }
    int id = 0;
};

// A singleton's listener acts only while its owner is the Instance: a second one created later takes
// the calls over (as calls made through Instance did), and a destroyed one hears nothing.
TEST_F(BindToOwnerTest, InstanceListenerFollowsTheCurrentInstance) {
    calls.clear();
    auto* first = engine::CreateObject("First")->AddComponent<Single>();
    first->id = 1;
    std::function<void(int)> toFirst = game::BindToInstance(first, &Single::Note);
    toFirst(5);
    auto* second = engine::CreateObject("Second")->AddComponent<Single>();
    second->id = 2;
    std::function<void(int)> toSecond = game::BindToInstance(second, &Single::Note);
    toFirst(6);
    toSecond(6);
    engine::Destroy(&second->gameObject());
    Frames(1);
    toFirst(7);
    toSecond(7);
    EXPECT_EQ(calls, (std::vector<int>{105, 206}));
}

}  // namespace
