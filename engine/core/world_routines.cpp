// Starting, resuming and stopping routines on their host components.
#include <algorithm>

#include "engine/core/world.h"

namespace engine {

// ---- routines ------------------------------------------------------------------------------------

RoutineId World::StartRoutine(Component* host, Routine routine) {
    // Release hands over the coroutine frame, so from here each exit must either destroy h or
    // store it in a runner.
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    if (!host || !host->isActiveAndEnabled()) {
        // A routine on an inactive host never runs.
        h.destroy();
        return 0;
    }
    auto runner = std::make_unique<RoutineRunner>();
    runner->id = nextRoutineId_++;
    runner->host = Handle<Component>(host);
    runner->hostPtr = host;
    runner->root = h;
    runner->current = h;
    RoutineRunner* r = runner.get();
    // The promise keeps the address of the runner's current field. The runner lives behind a
    // unique_ptr, so that address holds while the deque grows.
    h.promise().current = &r->current;
    routines_.push_back(std::move(runner));
    RoutineId id = r->id;
    // The first stretch runs before this returns, so the routine may already be over when the
    // caller receives its id.
    Resume(*r);
    return id;
}

// A coroutine frame must not be destroyed while it executes. A stop that arrives during resume
// therefore only sets stopRequested, and the frame is destroyed here once control is back.
void World::Resume(RoutineRunner& r) {
    r.running = true;
    r.current.resume();
    r.running = false;
    if (r.root.promise().done || r.stopRequested) {
        r.root.destroy();
        r.root = {};
    }
}

void World::StopRoutine(RoutineId id) {
    for (auto& r : routines_) {
        if (r->id != id || !r->root) continue;
        if (r->running) {
            r->stopRequested = true;
        } else {
            r->root.destroy();
            r->root = {};
        }
    }
}

void World::StopRoutinesOf(const Component* host) {
    for (auto& r : routines_) {
        if (r->hostPtr != host || !r->root) continue;
        if (r->running) {
            r->stopRequested = true;
        } else {
            r->root.destroy();
            r->root = {};
        }
    }
}

bool World::RoutineReady(const RoutineRunner& r) const {
    const RoutineWait& w = r.current.promise().wait;
    if (time_.frameCount < w.untilFrame) return false;
    switch (w.kind) {
        case RoutineWait::Kind::Seconds:
            // The small tolerance absorbs rounding in summed frame times: a wait until 1.0 passes
            // at 0.9999999995 instead of costing another frame.
            return time_.timeD + 1e-9 >= w.untilTime;
        case RoutineWait::Kind::Realtime:
            return time_.unscaledTimeD + 1e-9 >= w.untilTime;
        case RoutineWait::Kind::Until:
            return !w.condition || w.condition();
        default:
            return true;
    }
}

void World::ResumeRoutines() {
    // The count is fixed up front: routines started during this pass have already had their first
    // stretch and wait for the next pass.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineRunner& r = *routines_[i];
        if (!r.root) continue;
        Component* host = r.host.Get();
        // A disabled host ends its routines for good; enabling it again does not bring them back.
        if (!host || !host->isActiveAndEnabled()) {
            r.root.destroy();
            r.root = {};
            continue;
        }
        if (RoutineReady(r)) Resume(r);
    }
    // Finished runners are dropped only after the loop, which keeps the indices and the reference
    // r valid while routines run.
    std::erase_if(routines_, [](auto& r) { return !r->root; });
}

}  // namespace engine
