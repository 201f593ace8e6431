/*
 * Control changes hands by polling: every frame the camera's follow target is compared with the
 * remembered one. A change to the body of a listed driver sets the vehicle offset and takes the
 * other drivers' handlers off the input. A target that is null or not in the list is remembered
 * but leaves the input as it is.
 */
#include "game/vehicles/ProvingGround.h"

#include <algorithm>

#include "game/common/Delay.h"
#include "game/common/GameCamera.h"
#include "game/input/InputControl.h"
#include "game/vehicles/HumanControl.h"

namespace game {

void ProvingGround::OnFirstFrame() {
    if (input) input->Inputs(true);
    if (humanControl) {
        humanControl->Activate();
        if (GameCamera::Instance) {
            GameCamera::Instance->SetHumanOffset();
            GameCamera::Instance->SetFollowTransform(&humanControl->transform());
        }
    }
    // The callback copies the handle because it runs long after the loop has ended, and tests it
    // in case the component was destroyed meanwhile.
    for (const LateStart& late : lateStarts) {
        engine::Handle<engine::Component> component = late.component;
        DelayedCallRealtime(late.after, [component] {
            if (component) component->SetEnabled(true);
        });
    }
    // Taken last, so the target set above doesn't count as a change in OnFrame.
    if (GameCamera::Instance) _followed = GameCamera::Instance->_follow;
}

void ProvingGround::OnFrame() {
    if (!GameCamera::Instance) return;
    // Compared as handles: a new body at a freed one's address is still a new body.
    const engine::Handle<engine::Transform>& followed = GameCamera::Instance->_follow;
    if (followed == _followed) return;
    _followed = followed;
    HandOverTo(followed.Get());
}

void ProvingGround::HandOverTo(const engine::Transform* body) {
    auto isDriver = [&](const Driver& d) { return d.body && d.body.Get() == body; };
    if (!body || std::none_of(drivers.begin(), drivers.end(), isDriver)) return;
    if (GameCamera::Instance) GameCamera::Instance->SetVehicleOffset();
    if (!input) return;
    for (const Driver& d : drivers) {
        if (isDriver(d) || !d.handler) continue;
        auto& subscribed = input->inputHandlers;
        // A handler that isn't subscribed has no drag to end, so it gets no finger lift.
        if (std::find(subscribed.begin(), subscribed.end(), d.handler) == subscribed.end()) continue;
        // The old vehicle sees the finger lift, so it brakes and the driver stops running.
        d.handler->OnMouseButtonUp();
        input->Unsubscribe(d.handler.Get());
    }
}

}  // namespace game
