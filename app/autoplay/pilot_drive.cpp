// The pilot's driving: which goal comes next, and the finger that steers the crane there.
#include <algorithm>
#include <cmath>

#include "app/autoplay/pilot.h"
#include "app/autoplay/route.h"
#include "engine/core/time.h"

namespace autoplay {

using engine::Vec3;

namespace {
constexpr float kFull = 0.98f;        // of the limit: the crane counts as full
constexpr float kChaseSeconds = 8.f;  // a piece not on the magnet by then is left for a while
constexpr float kSkipSeconds = 6.f;
constexpr float kIdleSeconds = 20.f;   // nothing to do for this long, and the day not done: give up
constexpr float kStuckSeconds = 0.8f;  // pushing without getting anywhere
constexpr float kEscapeSeconds = 0.6f;
constexpr float kStationExit = 11.f;  // from the drop point towards the yard: out of the station
constexpr float kSlowDown = 3.f;      // distance at which the crane starts easing off
constexpr float kSwingBand = 0.8f;    // within the magnet's reach by this much: swing it over
constexpr float kSwingThrottle = 0.12f;
constexpr float kPadWait = 3.f;  // on the pad without its panel for this long: no offer

Vec3 Flat(Vec3 v) {
    return {v.x, 0.f, v.z};
}

// Points of the pilot's own choosing stay on ground the yard surely has, off its fences.
Vec3 InYard(const SceneView& view, Vec3 p) {
    return {std::clamp(p.x, view.yardMin.x, view.yardMax.x), 0.f,
            std::clamp(p.z, view.yardMin.y, view.yardMax.y)};
}
}  // namespace

// The piece driven to stays the goal until it is on the magnet, no longer fits, or takes too long.
const Piece* Pilot::NearestFit(const SceneView& view, const CraneView& crane) const {
    float now = engine::Time::Now();
    float reach = Distance(crane.position, crane.magnet);
    const Piece* best = nullptr;
    float bestCost = 0.f;
    for (const Piece& p : view.pieces) {
        if (!p.active || crane.reserved + p.weight > crane.limit) continue;
        if (auto it = skipUntil_.find(p.identifier); it != skipUntil_.end() && it->second > now) continue;
        if (p.identifier == chasing_ && p.identifier != 0) return &p;
        // A piece closer to the crane than its magnet hangs is reached only by going round.
        float cost = Distance(crane.magnet, p.position);
        if (Distance(crane.position, p.position) < reach + 0.5f) cost += 2.f * reach;
        if (!best || cost < bestCost) best = &p, bestCost = cost;
    }
    return best;
}

// Where the crane heads, and how hard, so that its magnet, hanging ahead of it, comes over `point`:
// straight at it from far away; turning almost on the spot once the point is as far as the magnet
// hangs, so that the magnet swings onto it; away from it while it is closer than that. In the station the
// crane's upper body faces the press whatever way it drives, so there the magnet is simply carried onto the
// point.
Vec3 Pilot::MagnetTo(const SceneView& view, const CraneView& crane, Vec3 point, float& throttle) {
    if (crane.inStation) {
        throttle = std::clamp(Distance(crane.magnet, point) / kSlowDown, 0.35f, 1.f);
        return crane.position + Flat(point - crane.magnet);
    }
    float reach = Distance(crane.position, crane.magnet);
    float d = Distance(crane.position, point);
    if (d > reach + kSwingBand) {
        throttle = std::clamp((d - reach) / kSlowDown, 0.35f, 1.f);
        return point;
    }
    if (d > reach - kSwingBand) {
        throttle = kSwingThrottle;
        return point;
    }
    throttle = 1.f;
    Vec3 away = Flat(crane.position - point);
    float length = glm::length(away);
    away = length > 1e-3f ? away / length : Flat(crane.forward);
    return InYard(view, crane.position + away * (reach + 3.f));
}

Pilot::Goal Pilot::Decide(const SceneView& view, const CraneView& crane, Vec3& target, float& throttle) {
    float now = engine::Time::Now();
    if (!crane.inStation) unloadedHere_ = false;
    if (crane.inStation && lastLoad_ > 0.f && crane.load == 0.f) unloadedHere_ = true;
    lastLoad_ = crane.load;
    throttle = 1.f;

    // The pad: buy while the offer stands; once it no longer does, leave it before coming back.
    bool onPad = view.pad && Distance(crane.position, *view.pad) < view.padHalfSize + crane.radius;
    if (!onPad && view.pad && Distance(crane.position, *view.pad) > view.padHalfSize + crane.radius + 1.f)
        padVisited_ = false;
    if (view.upgradePanel) {
        if (padSince_ < 0.f) padSince_ = now;
        if (view.upgradeButton || now - padSince_ < 1.5f || now - lastPress_ < 1.f) return Goal::None;
        padVisited_ = true;
    } else if (!onPad) {
        padSince_ = -1.f;
    }

    const Piece* next = NearestFit(view, crane);
    bool full = crane.reserved >= crane.limit * kFull;
    if (crane.load > 0.f && (full || !next) && view.dropPoint) {
        if (crane.inStation && unloadedHere_) {
            Vec3 out = glm::normalize(Flat(-*view.dropPoint) + Vec3{0.f, 0.f, -1e-3f});
            target = InYard(view, *view.dropPoint + out * kStationExit);
            return Goal::LeaveStation;
        }
        target = MagnetTo(view, crane, *view.dropPoint, throttle);
        return Goal::Unload;
    }
    // Pieces still on their way up: wait for them before going anywhere.
    if (crane.reserved > crane.load && !next) return Goal::None;

    bool canBuy = view.pad && view.nextPrice >= 0 && view.money >= view.nextPrice && !padVisited_;
    if (canBuy && crane.load == 0.f) {
        target = *view.pad;
        throttle = std::clamp(Distance(crane.position, target) / kSlowDown, 0.3f, 1.f);
        return Goal::Buy;
    }
    if (next) {
        if (next->identifier != chasing_) chasing_ = next->identifier, chaseStart_ = now;
        if (now - chaseStart_ > kChaseSeconds) {
            skipUntil_[next->identifier] = now + kSkipSeconds;
            chasing_ = 0;
        }
        target = MagnetTo(view, crane, next->position, throttle);
        return Goal::Collect;
    }
    // Done on the pad with nothing else to do: off it, so that the next-day button shows again.
    if ((onPad || view.upgradePanel) && padVisited_) {
        Vec3 out = Flat(-*view.pad);
        float length = glm::length(out);
        out = length > 1e-3f ? out / length : Vec3{-1.f, 0.f, 0.f};
        target = InYard(view, *view.pad + out * (view.padHalfSize + crane.radius + 3.f));
        return Goal::LeavePad;
    }
    return Goal::None;
}

void Pilot::Drive(const SceneView& view, const CraneView& crane) {
    Vec3 target{0.f};
    float throttle = 0.f;
    Goal goal = Decide(view, crane, target, throttle);
    float now = engine::Time::Now();
    if (goal == Goal::None) {
        finger_.Lift();
        stuckSince_ = -1.f;
        if (view.upgradePanel || view.dayComplete || crane.reserved > crane.load) {
            idleSince_ = -1.f;
            return;
        }
        if (idleSince_ < 0.f) idleSince_ = now;
        if (now - idleSince_ > kIdleSeconds) GiveUp(view, "nothing left in the yard that the crane can lift");
        return;
    }
    idleSince_ = -1.f;
    if (goal == Goal::Buy && Distance(crane.position, target) < view.padHalfSize * 0.5f) {
        // Waiting on the pad for its panel; one that does not come means no offer this visit.
        finger_.Lift();
        if (padSince_ < 0.f) padSince_ = now;
        if (now - padSince_ > kPadWait) padVisited_ = true;
        return;
    }
    Steer(view, crane, target, throttle);
}

void Pilot::Steer(const SceneView& view, const CraneView& crane, Vec3 target, float throttle) {
    float now = engine::Time::Now();
    Vec3 drive{0.f};
    if (now < escapeUntil_) {
        // Backing out of a jam: the crane only drives forwards, so it turns away and drives on.
        drive = Vec3{crane.forward.z, 0.f, -crane.forward.x} * escapeSide_;
    } else if (Stuck(crane, throttle)) {
        escapeUntil_ = now + kEscapeSeconds;
        escapeSide_ = -escapeSide_;
        return Steer(view, crane, target, throttle);
    } else {
        Vec3 way = NextWaypoint(crane.position, crane.forward, crane.radius, target, view.pieces);
        Vec3 d = Flat(way - crane.position);
        float length = glm::length(d);
        if (length < 1e-3f) {
            finger_.Lift();
            return;
        }
        drive = d / length * throttle;
    }
    if (!view.inputCamera) return;
    // A drag starts where the finger goes down; it steers from the next frame on.
    if (!finger_.down()) {
        anchor_ = Anchor();
        finger_.Touch(anchor_);
        return;
    }
    if (auto at = FingerFor(*view.inputCamera, anchor_, drive, view.cameraYaw)) finger_.Touch(*at);
}

bool Pilot::Stuck(const CraneView& crane, float throttle) {
    float now = engine::Time::Now();
    if (throttle < 0.3f || stuckSince_ < 0.f || Distance(crane.position, stuckFrom_) > 0.6f) {
        stuckFrom_ = crane.position;
        stuckSince_ = now;
        return false;
    }
    if (now - stuckSince_ < kStuckSeconds) return false;
    stuckSince_ = -1.f;
    return true;
}

}  // namespace autoplay
