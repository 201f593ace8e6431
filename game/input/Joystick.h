#pragma once
// The on-screen joystick: shown where the finger goes down, its knob follows the drag up to a fixed
// radius, and it fades out when the finger lifts. Its first touch after the start panel opens the
// gameplay panel.
#include "engine/core/handle.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_rect.h"
#include "game/common/Event.h"
#include "game/input/InputHandler.h"

namespace game {

class Joystick : public InputHandler {
public:
    void ResetFirstTouch() { firstTouch = true; }
    // The first touch after a start or reset, for the UI manager (it opens the gameplay panel).
    static inline Event<> onFirstTouch;

    void OnMouseButtonDown(engine::Vec3 inputStartPos) override;
    void OnMouseButtonHold(engine::Vec3 inputCurrentPos) override;
    void OnMouseButtonUp() override;
    void OnUpdatePosition() override {}
    void OnUnsubscribe() override {}

    engine::Handle<engine::Canvas> mainCanvas;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::UIRect> joystickRectTransform;
    engine::Handle<engine::UIRect> pointRectTransform;
    engine::Vec2 _startPos{0.f};
    engine::Vec2 _deltaPos{0.f};
    bool firstTouch = true;
};

}  // namespace game
