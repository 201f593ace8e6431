#include "engine/platform/gamepad.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

namespace {
bool MapButton(Uint8 b, PadButton& out) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            out = PadButton::South;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            out = PadButton::East;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            out = PadButton::West;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            out = PadButton::North;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            out = PadButton::Back;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            out = PadButton::Start;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            out = PadButton::DpadUp;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            out = PadButton::DpadDown;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            out = PadButton::DpadLeft;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            out = PadButton::DpadRight;
            return true;
        default:
            return false;
    }
}

float Axis(Sint16 v) {
    return std::clamp(float(v) / 32767.f, -1.f, 1.f);
}
}  // namespace

struct Gamepads::Data {
    struct Pad {
        SDL_GameController* controller = nullptr;
        float x = 0.f, y = 0.f;
        bool buttons[int(PadButton::Count)] = {};
        // A press and release inside one poll still shows as held for one frame.
        bool pressedNow[int(PadButton::Count)] = {};
        bool releaseLater[int(PadButton::Count)] = {};
    };
    // By joystick instance id, which SDL keeps for the controller's whole time plugged in.
    std::map<SDL_JoystickID, Pad> pads;
    bool started = false;
};

Gamepads::Gamepads() : d_(std::make_unique<Data>()) {
    // The game pauses when its window is in the background, so events then do no harm; and an
    // offscreen window never has the focus SDL would otherwise wait for.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Controllers already plugged in arrive as "added" events on the first poll.
    d_->started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

Gamepads::~Gamepads() {
    for (auto& [id, pad] : d_->pads)
        if (pad.controller) SDL_GameControllerClose(pad.controller);
    if (d_->started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int Gamepads::count() const {
    return int(d_->pads.size());
}

void Gamepads::BeginPoll() {
    for (auto& [id, pad] : d_->pads)
        for (int b = 0; b < int(PadButton::Count); ++b) {
            if (pad.releaseLater[b]) pad.buttons[b] = false;
            pad.releaseLater[b] = pad.pressedNow[b] = false;
        }
}

bool Gamepads::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
            if (!c) return true;
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            if (d_->pads.count(id))
                SDL_GameControllerClose(c);  // the start-up scan and its event both name it
            else
                d_->pads[id].controller = c;
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            // Pulled out mid-drive: its stick and buttons let go with it.
            auto it = d_->pads.find(e.cdevice.which);
            if (it != d_->pads.end()) {
                SDL_GameControllerClose(it->second.controller);
                d_->pads.erase(it);
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto it = d_->pads.find(e.caxis.which);
            if (it == d_->pads.end()) return true;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) it->second.x = Axis(e.caxis.value);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) it->second.y = Axis(e.caxis.value);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto it = d_->pads.find(e.cbutton.which);
            PadButton b;
            if (it == d_->pads.end() || !MapButton(e.cbutton.button, b)) return true;
            Data::Pad& pad = it->second;
            if (e.type == SDL_CONTROLLERBUTTONDOWN) {
                pad.buttons[int(b)] = true;
                pad.pressedNow[int(b)] = true;
                pad.releaseLater[int(b)] = false;
            } else if (pad.pressedNow[int(b)]) {
                pad.releaseLater[int(b)] = true;
            } else {
                pad.buttons[int(b)] = false;
            }
            return true;
        }
        default:
            return false;
    }
}

Vec2 Gamepads::Shape(float x, float y) {
    Vec2 v{x, -y};
    float length = std::sqrt(v.x * v.x + v.y * v.y);
    if (length <= kDeadZone) return {0.f, 0.f};
    float shaped = std::min(1.f, (length - kDeadZone) / (1.f - kDeadZone));
    return v * (shaped / length);
}

void Gamepads::Fill(RawInput& raw) const {
    // The stick pushed farthest leads; buttons held on any controller count.
    Vec2 best{0.f, 0.f};
    for (auto& [id, pad] : d_->pads) {
        Vec2 v = Shape(pad.x, pad.y);
        if (v.x * v.x + v.y * v.y > best.x * best.x + best.y * best.y) best = v;
        for (int b = 0; b < int(PadButton::Count); ++b) raw.pad[b] = raw.pad[b] || pad.buttons[b];
    }
    raw.leftStick = best;
}

}  // namespace engine
