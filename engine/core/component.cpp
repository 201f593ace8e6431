/*
 * Passes a component's calls on to its owner object and to the current World, which hosts the
 * routines and acts on a changed enabled flag.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // A component not yet attached has no owner, so only its flag changes.
    if (owner_) World::Current().Refresh(this);
}

bool Component::isActiveAndEnabled() const {
    return !destroyed_ && enabled_ && owner_ && owner_->activeInHierarchy() && created_;
}

RoutineId Component::StartRoutine(Routine routine) {
    return World::Current().StartRoutine(this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) {
    World::Current().StopRoutine(id);
}
void Component::StopAllRoutines() {
    World::Current().StopRoutinesOf(this);
}

}  // namespace engine
