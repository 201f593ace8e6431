#pragma once
// Small helpers the gameplay shares: timed linear motions run frame by frame as routines on the
// game manager's object, a listener helper for event triggers, and random points.
#include <functional>

#include "engine/core/bounds.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace game {

class Utility {
public:
    using Callback = std::function<void()>;

    static void Move(engine::Transform* transform, engine::Vec3 targetPos, float duration,
                     Callback callback = nullptr);
    static void LocalMove(engine::Transform* transform, engine::Vec3 targetPos, float duration,
                          Callback callback = nullptr);
    static void Scale(engine::Transform* transform, engine::Vec3 targetScale, float duration,
                      Callback callback = nullptr);
    static void Fade(engine::Text* text, float alpha, float duration, Callback callback = nullptr);
    static void AnchoreMove(engine::UIRect* rect, engine::Vec2 targetAnchorePos, float duration,
                            Callback callback = nullptr);

    static void SetListener(engine::EventTrigger* eventTrigger, Callback action,
                            engine::PointerEventType triggerType);
    static engine::Vec3 RandomPointInBounds(const engine::Bounds& bounds);
    static engine::Vec3 RandomVector3();

    // The object whose routines run the motions: the game manager's, from its creation on. Motions
    // started while it is missing do nothing.
    static void HostRoutinesOn(engine::Component* host);
};

}  // namespace game
