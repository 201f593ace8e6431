/*
 * Drives timed linear motions as engine routines, next to a few independent helpers for listeners
 * and random points. Each motion method supplies a getter and a setter for one property; Run
 * checks the target and the host, and Linear then steps the value until time is up. The host is
 * shared by all motions and must be set through HostRoutinesOn before the first one starts.
 */
#include "game/common/Utility.h"

#include <algorithm>

#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace game {

namespace {

// A function-local static is built on first use, so the handle is ready however early a caller
// asks for it.
engine::Handle<engine::Component>& RoutineHost() {
    static engine::Handle<engine::Component> host;
    return host;
}

// One linear interpolation: start read at the call, one step in the call, then a step per frame
// while elapsed <= duration and the target lives; the callback comes on the frame after the last
// step, also when the target went away.
template <class T, class Get, class Set>
engine::Routine Linear(engine::Handle<T> target, Get get, Set set,
                       decltype(get(std::declval<T&>())) targetValue, float duration,
                       Utility::Callback callback) {
    // With a duration of 0.1 and frames of 0.04 s, elapsed goes 0.04, 0.08, 0.12 and t goes 0.4,
    // 0.8, 1; the callback follows on the fourth frame.
    float elapsed = 0.f;
    // Read once and never refreshed: each step overwrites what others wrote to the property, so
    // two motions on the same one fight.
    auto start = get(*target);
    for (;;) {
        elapsed += engine::Time::DeltaTime();
        // The clamp makes the last step land exactly on the target value, and a duration of zero
        // or less jumps there without dividing.
        float t = duration > 0.f ? std::clamp(elapsed / duration, 0.f, 1.f) : 1.f;
        set(*target, start + (targetValue - start) * t);
        co_await engine::NextFrame{};
        // The target may have been destroyed during the wait, so it is tested again before the
        // next step dereferences it.
        if (!(elapsed <= duration && target)) break;
    }
    if (callback) callback();
}

template <class T, class Get, class Set, class V>
void Run(T* target, Get get, Set set, V targetValue, float duration, Utility::Callback callback) {
    // On both early returns the callback is dropped as well, so a caller must not count on it to
    // continue its flow.
    if (!target) {
        engine::Log::Error("Utility: motion started on a missing target");
        return;
    }
    engine::Component* host = RoutineHost().Get();
    if (!host) return;
    host->StartRoutine(
        Linear<T>(engine::Handle<T>(target), get, set, targetValue, duration, std::move(callback)));
}

}  // namespace

void Utility::HostRoutinesOn(engine::Component* host) {
    RoutineHost() = host;
}

void Utility::Move(engine::Transform* transform, engine::Vec3 targetPos, float duration, Callback callback) {
    Run(
        transform, [](engine::Transform& t) { return t.position(); },
        [](engine::Transform& t, engine::Vec3 v) { t.SetPosition(v); }, targetPos, duration,
        std::move(callback));
}

void Utility::LocalMove(engine::Transform* transform, engine::Vec3 targetPos, float duration,
                        Callback callback) {
    Run(
        transform, [](engine::Transform& t) { return t.localPosition(); },
        [](engine::Transform& t, engine::Vec3 v) { t.SetLocalPosition(v); }, targetPos, duration,
        std::move(callback));
}

void Utility::Scale(engine::Transform* transform, engine::Vec3 targetScale, float duration,
                    Callback callback) {
    Run(
        transform, [](engine::Transform& t) { return t.localScale(); },
        [](engine::Transform& t, engine::Vec3 v) { t.SetLocalScale(v); }, targetScale, duration,
        std::move(callback));
}

void Utility::Fade(engine::Text* text, float alpha, float duration, Callback callback) {
    Run(
        text, [](engine::Text& t) { return t.alpha(); }, [](engine::Text& t, float a) { t.SetAlpha(a); },
        alpha, duration, std::move(callback));
}

void Utility::AnchoreMove(engine::UIRect* rect, engine::Vec2 targetAnchorePos, float duration,
                          Callback callback) {
    Run(
        rect, [](engine::UIRect& r) { return r.anchoredPosition(); },
        [](engine::UIRect& r, engine::Vec2 v) { r.SetAnchoredPosition(v); }, targetAnchorePos, duration,
        std::move(callback));
}

// The trigger must exist, and the action must not be empty, because it is called unchecked when
// the event arrives. The event's own data is not passed on.
void Utility::SetListener(engine::EventTrigger* eventTrigger, Callback action,
                          engine::PointerEventType triggerType) {
    eventTrigger->AddEntry(triggerType, [action](const engine::PointerEvent&) { action(); });
}

// Each axis is drawn separately, so the point can be anywhere in the box, including corners
// outside a rounder shape that the box encloses.
engine::Vec3 Utility::RandomPointInBounds(const engine::Bounds& bounds) {
    engine::Vec3 mn = bounds.Min(), mx = bounds.Max();
    float x = engine::Random::Range(mn.x, mx.x);
    float y = engine::Random::Range(mn.y, mx.y);
    float z = engine::Random::Range(mn.z, mx.z);
    return {x, y, z};
}

// Three separate draws; the result is not normalised, so its length varies.
engine::Vec3 Utility::RandomVector3() {
    float x = engine::Random::Value();
    float y = engine::Random::Value();
    float z = engine::Random::Value();
    return {x, y, z};
}

}  // namespace game
