// Game controllers through the window: plugged in while it runs, read as one stick and one set of
// buttons, let go of when pulled out. SDL's virtual joystick stands in for the hardware.
#include "engine/platform/gamepad.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/window.h"

namespace {

using engine::PadButton;
using engine::Vec2;

TEST(Gamepad, StickShapeTakesOutTheDeadZoneAndPointsUp) {
    struct Case {
        float x, y;
        Vec2 expected;
    };
    const float dz = engine::Gamepads::kDeadZone;
    const Case cases[] = {
        {0.f, 0.f, {0.f, 0.f}},
        {0.1f, -0.1f, {0.f, 0.f}},                        // inside the dead zone
        {0.f, -1.f, {0.f, 1.f}},                          // pushed away from the player: up the screen
        {1.f, 0.f, {1.f, 0.f}},                           // the rim is full
        {0.f, 0.5f + dz / 2.f, {0.f, -0.5f}},             // half way from the dead zone to the rim
        {1.f, 1.f, {std::sqrt(0.5f), -std::sqrt(0.5f)}},  // a corner is clamped to the rim
    };
    for (const Case& c : cases) {
        Vec2 v = engine::Gamepads::Shape(c.x, c.y);
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.x << ", " << c.y;
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << c.x << ", " << c.y;
    }
}

class VirtualPad {
public:
    VirtualPad() {
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index >= 0) joystick = SDL_JoystickOpen(index);
    }
    ~VirtualPad() { Unplug(); }
    void Unplug() {
        if (joystick) SDL_JoystickClose(joystick);
        joystick = nullptr;
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        index = -1;
    }
    void Axis(SDL_GameControllerAxis a, Sint16 v) { SDL_JoystickSetVirtualAxis(joystick, a, v); }
    void Button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick, b, down); }

    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST(Gamepad, ControllerPluggedInWhilePlayingDrivesAndLetsGoWhenPulledOut) {
    engine::WindowSettings ws;
    ws.offscreen = true;
    ws.width = 64;
    ws.height = 64;
    engine::Window window(ws);
    window.Poll();
    EXPECT_EQ(window.DeviceInput().leftStick, Vec2(0.f));

    auto pad = std::make_unique<VirtualPad>();
    ASSERT_NE(pad->joystick, nullptr) << SDL_GetError();
    window.Poll();
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, -32767);
    pad->Button(SDL_CONTROLLER_BUTTON_START, true);
    window.Poll();
    engine::RawInput raw = window.DeviceInput();
    EXPECT_NEAR(raw.leftStick.y, 1.f, 1e-3f) << "pushed forward";
    EXPECT_NEAR(raw.leftStick.x, 0.f, 1e-3f);
    EXPECT_TRUE(raw.pad[int(PadButton::Start)]);
    EXPECT_FALSE(raw.pad[int(PadButton::South)]);

    pad->Unplug();
    window.Poll();
    raw = window.DeviceInput();
    EXPECT_EQ(raw.leftStick, Vec2(0.f)) << "pulled out mid-drive, the stick lets go";
    EXPECT_FALSE(raw.pad[int(PadButton::Start)]);
}

}  // namespace
