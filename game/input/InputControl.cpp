#include "game/input/InputControl.h"

#include <algorithm>

#include "engine/core/input.h"
#include "game/common/DevKeys.h"
#include "game/input/TernvikInput.h"
#include "game/progression/GameManager.h"

namespace game {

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
    if (!_enable) return;

    if (TernvikInput::PointerPhase() == kBegan) {
        engine::Vec2 p = engine::Input::GetTouch(0).position;
        inputStartPos = {p.x, p.y, 0.f};
        for (auto& h : handlers)
            if (h) h->OnMouseButtonDown(inputStartPos);
    }
    if (TernvikInput::PointerPhase() == kMoved) {
        engine::Vec2 p = engine::Input::GetTouch(0).position;
        inputPos = {p.x, p.y, 0.f};
        for (auto& h : handlers)
            if (h) h->OnMouseButtonHold(inputPos);
    }
    if (TernvikInput::PointerPhase() == kEnded) {
        for (auto& h : handlers)
            if (h) h->OnMouseButtonUp();
    }
    if (DevKeys::Down(engine::Key::M) && GameManager::Instance) GameManager::Instance->GetMoney(100000);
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
