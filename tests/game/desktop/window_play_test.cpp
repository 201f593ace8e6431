// The shipped game in a real window (offscreen under CTest, a display when there is one): WASD sent
// through the window's event queue drives the crane, then a controller plugged in mid-game (SDL's
// virtual joystick) drives it on, and Escape pauses with the settings shown. FERROUS_SHOT_DIR, when
// set, keeps a picture of each step there.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/boot.h"
#include "engine/physics/layers.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "game/game_fixture.h"
#include "game/ui/PausePanel.h"
#include "game/vehicles/CraneController.h"

namespace {

class WindowPlayTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        game::DevKeys::SetEnabled(false);
        engine::WindowSettings ws;
        ws.width = 640;
        ws.height = 360;
        ws.offscreen = std::getenv("DISPLAY") == nullptr;
        window = std::make_unique<engine::Window>(ws);
        // A world of its own, gone before the window: its renderer needs the window's context.
        play = std::make_unique<engine::World>();
        renderer = &play->AddSubsystem<engine::Renderer>();
        play->SetRendering(true);
        engine::Screen::SetSize(window->width(), window->height());
        content::Load({FERROUS_CONTENT_DIR, ""});
        engine::BuildScope scope;
        content::BuildMainScene();
    }
    void TearDown() override {
        play.reset();
        window.reset();
        engine::Layers::Reset();
        GameTest::TearDown();
    }
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            window->Poll();
            engine::Input::Feed(window->DeviceInput());
            play->Frame(engine::World::kHeadlessFrameTime);
            window->Present();
        }
    }
    void Key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    engine::Vec3 Crane() {
        auto* c = play->FindObjectOfType<game::CraneController>();
        return c ? c->transform().position() : engine::Vec3{0.f};
    }
    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("FERROUS_SHOT_DIR"))
            renderer->SaveScreenshot(std::string(dir) + "/" + name);
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::World> play;
    engine::Renderer* renderer = nullptr;
};

TEST_F(WindowPlayTest, KeysThenAControllerDriveTheCraneAndEscapeShowsTheSettings) {
    Play(200);  // the yard loads and input comes on
    ASSERT_TRUE(play->FindObjectOfType<game::CraneController>());
    const engine::Vec3 start = Crane();
    Key(SDLK_w, true);
    Play(90);
    Key(SDLK_w, false);
    Play(30);
    const engine::Vec3 afterKeys = Crane();
    EXPECT_GT(engine::Magnitude(afterKeys - start), 1.f) << "W drove the crane";
    Shot("1-keys.png");

    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_TRUE(pad);
    Play(2);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Play(90);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
    Play(30);
    const engine::Vec3 afterPad = Crane();
    EXPECT_GT(engine::Magnitude(afterPad - afterKeys), 1.f) << "the stick drove the crane";
    Shot("2-controller.png");

    Key(SDLK_ESCAPE, true);
    Play(2);
    Key(SDLK_ESCAPE, false);
    Play(10);
    ASSERT_TRUE(game::PausePanel::Instance);
    EXPECT_TRUE(game::PausePanel::Instance->IsOpen());
    const engine::Vec3 paused = Crane();
    Play(30);
    EXPECT_EQ(Crane(), paused) << "paused, the crane stands";
    Shot("3-paused.png");

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 1);
    Play(2);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 0);
    Play(2);
    EXPECT_FALSE(game::PausePanel::Instance->IsOpen()) << "Start resumes";
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
    Play(2);
}

}  // namespace
