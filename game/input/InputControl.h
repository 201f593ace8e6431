#pragma once
// Polls the first touch once per frame and dispatches per-frame, down, hold and up calls to the
// subscribed handlers in list order; dispatching can be switched off and back on. The keys and a
// controller's stick drive through the same calls (KeyDrive).
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"
#include "game/common/Event.h"
#include "game/input/InputHandler.h"
#include "game/input/KeyDrive.h"

namespace game {

class InputControl : public engine::Component {
public:
    void Subscribe(InputHandler* inputHandler);
    void Unsubscribe(InputHandler* inputHandler);
    void Inputs(bool enable);
    bool enabled() const { return _enable; }

    void OnFrame() override;

    // The developer key's gift to the wallet.
    static constexpr int kDevMoney = 100000;
    static inline Event<int> onDevMoney;

    std::vector<engine::Handle<InputHandler>> inputHandlers;
    engine::Vec3 inputStartPos{0.f};
    engine::Vec3 inputPos{0.f};

private:
    // Down, hold or up for one phase of a finger (the real one or the keys').
    void Dispatch(const std::vector<engine::Handle<InputHandler>>& handlers, int phase, engine::Vec2 p);
    engine::Routine WaitForEnableInputs();
    engine::Routine WaitFrame(int frameCount, std::function<void()> callback);

    bool _enable = false;
    KeyDrive _keyDrive;
};

}  // namespace game
