#pragma once
// A button that sinks while pressed: its edges move onto its anchor area, and back to where they were
// authored when released. Author the button a little larger than its anchor area.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/ui_rect.h"

namespace game {

class ButtonSelectAnim : public engine::Component {
public:
    void Press();
    void Realese();

    // Press on touch down and release on touch up of a button or an event trigger, one line a button.
    void BindTo(engine::Button& button);
    void BindTo(engine::EventTrigger& trigger);

    void OnCreate() override;

    engine::Handle<engine::UIRect> rectTransform;
    engine::Vec2 min{0.f};
    engine::Vec2 max{0.f};

private:
    void TweenCorners(engine::Vec2 fromMin, engine::Vec2 toMin, engine::Vec2 fromMax, engine::Vec2 toMax);
};

}  // namespace game
