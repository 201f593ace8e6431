#include "engine/core/routine.h"

#include "engine/core/world.h"

namespace engine {

// Routines hand over by plain resumes rather than by returning the next handle: WebAssembly without
// tail calls (the browser build) cannot make the jump that needs.
void Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    p.done = true;
    if (!p.continuation) return;
    if (p.current) *p.current = p.continuation;
    // Finished inside the parent's co_await: that goes on by itself. Otherwise the parent resumes
    // now, and may destroy this frame before the call returns: nothing of it is touched after.
    if (!p.starting) p.continuation.resume();
}

bool Routine::promise_type::ChildAwaiter::await_suspend(Handle parent) noexcept {
    Handle c = child.handle_;
    c.promise().continuation = parent;
    c.promise().current = parent.promise().current;
    if (c.promise().current) *c.promise().current = c;
    c.promise().starting = true;
    c.resume();
    c.promise().starting = false;
    // A child that finished at once lets the parent go straight on.
    return !c.promise().done;
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    return await_transform(WaitFrames{1});
}

std::suspend_always Routine::promise_type::await_transform(WaitFrames w) {
    wait = {};
    wait.kind = RoutineWait::Kind::Frames;
    wait.untilFrame = World::Current().CurrentFrameIndex() + std::max(1, w.frames);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    wait = {};
    wait.kind = RoutineWait::Kind::Seconds;
    wait.untilTime = World::Current().time().timeD + double(w.seconds);
    // Never resume within the frame that started the wait.
    wait.untilFrame = World::Current().CurrentFrameIndex() + 1;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSecondsRealtime w) {
    wait = {};
    wait.kind = RoutineWait::Kind::Realtime;
    wait.untilTime = World::Current().time().unscaledTimeD + double(w.seconds);
    wait.untilFrame = World::Current().CurrentFrameIndex() + 1;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = {};
    wait.kind = RoutineWait::Kind::Until;
    wait.condition = std::move(w.condition);
    wait.untilFrame = World::Current().CurrentFrameIndex() + 1;
    return {};
}

}  // namespace engine
