#include "game/input/InputControl.h"

#include <algorithm>

#include "engine/core/input.h"
#include "game/common/DevKeys.h"
#include "game/common/Resource.h"
#include "game/input/TernvikInput.h"

namespace game {

// The registry's accessor lives here, where the type is complete.
InputControl* Resource::InputControl() const {
    return inputControl.Get();
}

namespace {
constexpr int kBegan = 0, kMoved = 1, kEnded = 3;
}

void InputControl::Subscribe(InputHandler* inputHandler) {
    inputHandlers.emplace_back(inputHandler);
}

void InputControl::Unsubscribe(InputHandler* inputHandler) {
    if (inputHandler) inputHandler->OnUnsubscribe();
    auto it = std::find_if(inputHandlers.begin(), inputHandlers.end(),
                           [&](const engine::Handle<InputHandler>& h) { return h == inputHandler; });
    if (it != inputHandlers.end()) inputHandlers.erase(it);
}

void InputControl::Inputs(bool enable) {
    if (enable) {
        StartRoutine(WaitForEnableInputs());
        return;
    }
    _enable = false;
    StartRoutine(WaitFrame(2, [this] {
        for (auto h : inputHandlers)
            if (h) h->OnMouseButtonUp();
    }));
}

void InputControl::OnFrame() {
    // A copy: a handler may subscribe another from inside its call.
    auto handlers = inputHandlers;
    for (auto& h : handlers)
        if (h) h->OnUpdatePosition();
    if (!_enable) {
        _keyDrive.Reset();
        return;
    }

    // The keys and the stick drive while no finger is on the screen; a finger takes over, and the
    // keys' drag ends first so that the handlers see one touch at a time.
    const bool finger = TernvikInput::TouchCount() > 0;
    engine::Camera* camera = Resource::Instance ? Resource::Instance->InputCamera() : nullptr;
    engine::Touch keys = _keyDrive.Step(finger ? engine::Vec2{0.f} : KeyDrive::Read(), camera);
    Dispatch(handlers, int(keys.phase), keys.position);
    Dispatch(handlers, TernvikInput::PointerPhase(), engine::Input::GetTouch(0).position);
    if (DevKeys::Down(engine::Key::M)) onDevMoney.Invoke(kDevMoney);
}

void InputControl::Dispatch(const std::vector<engine::Handle<InputHandler>>& handlers, int phase,
                            engine::Vec2 p) {
    if (phase == kBegan) {
        inputStartPos = {p.x, p.y, 0.f};
        for (auto& h : handlers)
            if (h) h->OnMouseButtonDown(inputStartPos);
    }
    if (phase == kMoved) {
        inputPos = {p.x, p.y, 0.f};
        for (auto& h : handlers)
            if (h) h->OnMouseButtonHold(inputPos);
    }
    if (phase == kEnded) {
        for (auto& h : handlers)
            if (h) h->OnMouseButtonUp();
    }
}

engine::Routine InputControl::WaitForEnableInputs() {
    for (;;) {
        if (TernvikInput::TouchCount() == 0 || TernvikInput::PointerPhase() == kEnded) {
            _enable = true;
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine InputControl::WaitFrame(int frameCount, std::function<void()> callback) {
    for (int i = 0; i < frameCount; ++i) co_await engine::NextFrame{};
    if (callback) callback();
}

}  // namespace game
