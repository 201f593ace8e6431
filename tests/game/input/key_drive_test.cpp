// The keys and a controller's stick drive through the same calls as a finger's drag in the same
// screen direction: the same down and up events, the same ground direction, the same clamp.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "game/common/DevKeys.h"
#include "game/common/Resource.h"
#include "game/game_fixture.h"
#include "game/input/CarInputHandler.h"
#include "game/input/InputControl.h"
#include "game/input/KeyDrive.h"

using engine::Key;
using engine::Vec2;
using engine::Vec3;

namespace {

// What the vehicle's controller hears, frame by frame.
struct Heard {
    std::string events;  // d: down, u: up, one per event
    Vec3 delta{0.f};     // the last update's drag
};

class KeyDriveTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        game::DevKeys::SetEnabled(false);
        engine::BuildScope scope;
        auto* resource = engine::CreateObject("Resource")->AddComponent<game::Resource>();
        camera = engine::CreateObject("InputCamera")->AddComponent<engine::Camera>();
        // Tilted and turned, so that the screen-to-ground map is neither square nor aligned.
        camera->transform().SetPositionAndRotation({4.f, 18.f, -12.f}, engine::Euler(52.f, 35.f, 0.f));
        resource->inputCamera = camera;
        engine::GameObject* obj = engine::CreateObject("Dispatcher");
        input = obj->AddComponent<game::InputControl>();
        resource->inputControl = input;
        car = engine::CreateObject("Vehicle")->AddComponent<game::CarInputHandler>();
        input->Subscribe(car);
        car->OnInputDown.AddListener([this](Vec3) { heard.events += "d"; });
        car->OnInputUp.AddListener([this] { heard.events += "u"; });
        car->OnInputUpdate.AddListener([this](Vec3 d) { heard.delta = d; });
    }
    void Start() {
        Frames(1);
        input->Inputs(true);
        Frames(1);
        heard = {};
    }
    void Feed(const engine::RawInput& raw) {
        engine::Input::Feed(raw);
        engine::World::Current().Frame(engine::World::kHeadlessFrameTime);
    }
    // Five frames of a drag from the keys' anchor `pixels` along `dir`, then the lift.
    Heard Drag(Vec2 dir, float pixels, std::vector<Vec3>* deltas = nullptr) {
        heard = {};
        Vec2 a = game::KeyDrive::Anchor();
        for (int f = 0; f < 6; ++f) {
            engine::RawInput raw;
            raw.touchDown = f < 5;
            raw.touchPosition = f == 0 ? a : a + dir * pixels;
            Feed(raw);
            if (deltas) deltas->push_back(heard.delta);
        }
        Frames(1);
        return heard;
    }
    // The same five frames with keys held (or the stick pushed), then let go.
    Heard Hold(std::vector<Key> keys, Vec2 stick = {0.f, 0.f}, std::vector<Vec3>* deltas = nullptr) {
        heard = {};
        for (int f = 0; f < 6; ++f) {
            engine::RawInput raw;
            if (f < 5) {
                for (Key k : keys) raw.keys[int(k)] = true;
                raw.leftStick = stick;
            }
            Feed(raw);
            if (deltas) deltas->push_back(heard.delta);
        }
        Frames(1);
        return heard;
    }
    engine::Camera* camera = nullptr;
    game::InputControl* input = nullptr;
    game::CarInputHandler* car = nullptr;
    Heard heard;
};

void ExpectSameDirection(Vec3 a, Vec3 b, const std::string& what) {
    float la = engine::Magnitude(a), lb = engine::Magnitude(b);
    ASSERT_GT(la, 0.f) << what;
    ASSERT_GT(lb, 0.f) << what;
    EXPECT_NEAR(a.x / la, b.x / lb, 1e-3f) << what;
    EXPECT_NEAR(a.z / la, b.z / lb, 1e-3f) << what;
    EXPECT_EQ(a.y, 0.f) << what;
}

// Each key or pair of keys against a long drag the same way on the screen: frame by frame the same
// down, updates and up, the same ground direction, and the same length (full, clamped to 1).
TEST_F(KeyDriveTest, KeysDriveLikeAFullDragTheSameWay) {
    Start();
    struct Case {
        std::vector<Key> keys;
        Vec2 screen;
    };
    const float d = std::sqrt(0.5f);
    const Case cases[] = {{{Key::W}, {0.f, 1.f}},
                          {{Key::S}, {0.f, -1.f}},
                          {{Key::A}, {-1.f, 0.f}},
                          {{Key::D}, {1.f, 0.f}},
                          {{Key::W, Key::D}, {d, d}},
                          {{Key::Up}, {0.f, 1.f}},
                          {{Key::Left, Key::Down}, {-d, -d}}};
    for (const Case& c : cases) {
        std::string name = engine::Input::KeyName(c.keys[0]);
        std::vector<Vec3> dragDeltas, keyDeltas;
        Heard drag = Drag(c.screen, 400.f, &dragDeltas);
        Heard keys = Hold(c.keys, {0.f, 0.f}, &keyDeltas);
        EXPECT_EQ(keys.events, "du") << name;
        EXPECT_EQ(keys.events, drag.events) << name;
        ASSERT_EQ(keyDeltas.size(), dragDeltas.size());
        for (size_t f = 0; f < keyDeltas.size(); ++f) {
            std::string at = name + " frame " + std::to_string(f);
            EXPECT_EQ(engine::Magnitude(keyDeltas[f]) > 0.f, engine::Magnitude(dragDeltas[f]) > 0.f) << at;
            if (engine::Magnitude(dragDeltas[f]) == 0.f) continue;
            ExpectSameDirection(keyDeltas[f], dragDeltas[f], at);
            EXPECT_NEAR(engine::Magnitude(keyDeltas[f]), 1.f, 1e-3f) << at;
            EXPECT_NEAR(engine::Magnitude(dragDeltas[f]), 1.f, 1e-3f) << at;
        }
        EXPECT_EQ(car->_inputDelta, Vec3{0.f}) << name << ": let go, the drag is gone";
    }
}

// The stick drives as far as it is pushed, in the direction a drag that way gives; pushed past the
// rim it is clamped like a long drag.
TEST_F(KeyDriveTest, StickDrivesAsFarAsItIsPushed) {
    Start();
    struct Case {
        Vec2 stick;
        float length;
    };
    const Case cases[] = {{{0.f, 0.5f}, 0.5f}, {{0.6f, -0.8f}, 1.f}, {{-0.3f, 0.f}, 0.3f}, {{2.f, 2.f}, 1.f}};
    for (const Case& c : cases) {
        std::vector<Vec3> dragDeltas, stickDeltas;
        Vec2 dir = c.stick / std::sqrt(c.stick.x * c.stick.x + c.stick.y * c.stick.y);
        Drag(dir, 400.f, &dragDeltas);
        Heard stick = Hold({}, c.stick, &stickDeltas);
        EXPECT_EQ(stick.events, "du");
        Vec3 last = stickDeltas[4];
        ExpectSameDirection(last, dragDeltas[4], "stick");
        EXPECT_NEAR(engine::Magnitude(last), c.length, 2e-3f) << c.stick.x << ", " << c.stick.y;
    }
}

// With the developer keys on, the arrows are theirs and do not drive; WASD still does.
TEST_F(KeyDriveTest, ArrowsDriveOnlyWithoutDeveloperKeys) {
    game::DevKeys::SetEnabled(true);
    Start();
    std::vector<Vec3> deltas;
    EXPECT_EQ(Hold({Key::Up}, {0.f, 0.f}, &deltas).events, "");
    EXPECT_EQ(deltas[4], Vec3{0.f});
    EXPECT_EQ(Hold({Key::W}).events, "du");
}

// A finger put down while the keys drive takes over: the keys' drag ends, then the finger's begins.
TEST_F(KeyDriveTest, FingerTakesOverFromTheKeys) {
    Start();
    engine::RawInput keys;
    keys.keys[int(Key::W)] = true;
    Feed(keys);
    Feed(keys);
    engine::RawInput both = keys;
    both.touchDown = true;
    both.touchPosition = {100.f, 100.f};
    Feed(both);
    EXPECT_EQ(heard.events, "dud");
    Feed(both);
    both.touchDown = false;
    Feed(both);
    Feed(keys);
    EXPECT_EQ(heard.events, "dudud") << "the finger lifts; the keys still held drive again";
}

}  // namespace
