/*
 * Stores and advances tweens, delayed calls, shakes and sequences as records in reusable slots.
 * Creation fills a slot and lists it as active; Animate then gives each top-level record its new
 * time, and Advance turns that into a pass, a progress, an eased value and callbacks. Sequences
 * advance their parts through RunParts instead, using their own clock. Callbacks can stop or
 * create tweens at almost any point, so code that has run one compares the slot's generation and
 * state before going on. Released slots wait for the next Animate before they are cleared and
 * reused.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"

namespace engine {

using tween::detail::ValueKind;

namespace {

// Frame times are floats summed in doubles; a pass that is short of its end by less than this has
// ended, so a 1 s tween at 60 frames per second takes 60 frames and not 61.
constexpr double kEndSlack = 1e-6;

// How many of a record's four floats are in use: it sets how much of the end is copied and how
// many components are interpolated.
int Dimensions(ValueKind kind) {
    switch (kind) {
        case ValueKind::Float:
            return 1;
        case ValueKind::Vec2:
            return 2;
        case ValueKind::Vec3:
            return 3;
        case ValueKind::Color:
        case ValueKind::Quat:
            return 4;
    }
    return 4;
}

// Jumps per second times seconds, rounded: 10 over 1 s gives 10 points, and 10 over 0.1 s gives 1,
// raised to 2. Two is the least that works, since the last point is the rest position and the fade
// divides by n - 1.
int ShakePointCount(const tween::ShakeSettings& s) {
    return std::max(2, int(std::lround(float(std::max(s.vibrato, 0)) * std::max(s.duration, 0.f))));
}

// The opposite of `dir`, turned about a random perpendicular axis by up to `randomness` degrees.
Vec3 NextShakeDirection(Vec3 dir, float randomness) {
    Vec3 back = -dir;
    // The axis is perpendicular to back, so the angle turned below is exactly the deviation from a
    // straight reversal.
    Vec3 axis = glm::cross(back, Random::OnUnitSphere());
    // A random vector almost parallel to back gives a cross product too short to normalize. The
    // substitute is x, or up when back itself lies mostly along x.
    if (glm::dot(axis, axis) < 1e-8f)
        axis = glm::cross(back, std::fabs(back.x) < 0.9f ? vec3::right : vec3::up);
    return AngleAxis(Random::Range(-randomness, randomness), glm::normalize(axis)) * back;
}

}  // namespace

TweenSystem::TweenSystem() {
    Reserve(tweenCapacity_, sequenceCapacity_);
}

TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::Current() {
    return World::Current().EnsureSubsystem<TweenSystem>();
}

// ---- storage -------------------------------------------------------------------------------------

void TweenSystem::Reserve(int tweens, int sequences) {
    // Never below what is live now: the warning is about running past a reserve, not shrinking it.
    tweenCapacity_ = std::max({tweens, liveTweens_, 1});
    sequenceCapacity_ = std::max({sequences, liveSequences_, 1});
    size_t total = size_t(tweenCapacity_) + size_t(sequenceCapacity_);
    // One more than the total because slot 0 is never handed out: index 0 stands for no tween and
    // no parent.
    EnsureSlots(total + 1);
    active_.reserve(total);
    freeSlots_.reserve(total);
    released_.reserve(total);
    scratch_.reserve(total);
}

// Adds whole blocks and leaves the existing ones where they are, so a Record reference stays valid
// when a callback creates more tweens.
void TweenSystem::EnsureSlots(size_t count) {
    while (blocks_.size() * kBlockSize < count) blocks_.push_back(std::make_unique<Record[]>(kBlockSize));
}

void TweenSystem::Grew(bool sequence) {
    int& capacity = sequence ? sequenceCapacity_ : tweenCapacity_;
    bool& warned = sequence ? warnedSequences_ : warnedTweens_;
    if (!warned) {
        Log::Warning(std::string(sequence ? "sequence" : "tween") + " capacity of " +
                     std::to_string(capacity) + " exceeded; growing");
        warned = true;
    }
    // Doubles just the kind that ran out. The vectors are reserved along with it, so the new room
    // is paid for once.
    Reserve(sequence ? tweenCapacity_ : capacity * 2, sequence ? capacity * 2 : sequenceCapacity_);
}

uint32_t TweenSystem::Allocate(Kind kind) {
    bool sequence = kind == Kind::Sequence;
    int& live = sequence ? liveSequences_ : liveTweens_;
    if (live >= (sequence ? sequenceCapacity_ : tweenCapacity_)) Grew(sequence);
    ++live;

    uint32_t index;
    // A reused slot keeps the generation raised by its last release, so old handles to it do not
    // match the new tween.
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        EnsureSlots(size_t(slotCount_) + 1);
        index = slotCount_++;
    }
    Record& r = At(index);
    // Everything but the generation and the vectors' capacity goes back to its default; the
    // callables were cleared when the slot was recycled.
    r.state = State::Live;
    r.kind = kind;
    r.valueKind = ValueKind::Float;
    // Calls and sequences stay linear: a sequence's timeline is not eased, its parts are.
    r.ease = kind == Kind::Property || kind == Kind::Shake ? kDefaultEase : Ease::Linear;
    r.loopMode = LoopMode::Restart;
    r.realTime = false;
    r.started = false;
    r.fixedStart = false;
    r.hasCurve = false;
    r.passDone = false;
    r.snapping = false;
    r.passes = 1;
    r.parent = 0;
    r.target = {};
    r.owner = {};
    r.duration = 0.f;
    r.delay = 0.f;
    r.overshoot = kDefaultOvershoot;
    r.time = 0.0;
    r.start = {};
    r.end = {};
    r.curve.keys.clear();
    r.shakePoints.clear();
    r.shake = {};
    r.parts.clear();
    r.lastAt = 0.f;
    r.pass = 0;
    return index;
}

void TweenSystem::Release(uint32_t index) {
    Record& r = At(index);
    // A second release of the same slot must do nothing, or the slot would enter the free list
    // twice and the live count would drop twice.
    if (r.state != State::Live) return;
    r.state = State::Free;
    // From here on every handle, active entry and part entry made for this tween stops matching.
    ++r.generation;
    --(r.kind == Kind::Sequence ? liveSequences_ : liveTweens_);
    // Not free yet: the release may come from one of this record's own callbacks, whose
    // std::function must not be destroyed or overwritten while it runs.
    released_.push_back(index);
    // A sequence takes its parts with it, nested sequences included. Parts released earlier no
    // longer match by generation and are skipped.
    if (r.kind == Kind::Sequence)
        for (const Part& p : r.parts)
            if (At(p.index).generation == p.generation) Release(p.index);
}

// Runs at the top of Animate, before any record is advanced. Clearing the callables here also
// frees whatever they captured.
void TweenSystem::Recycle() {
    for (uint32_t index : released_) {
        Record& r = At(index);
        r.get = nullptr;
        r.set = nullptr;
        r.call = nullptr;
        r.onStep = nullptr;
        r.onDone = nullptr;
        freeSlots_.push_back(index);
    }
    released_.clear();
}

TweenSystem::Record* TweenSystem::Find(Tween t) {
    if (t.index_ == 0 || t.index_ >= slotCount_) return nullptr;
    Record& r = At(t.index_);
    // Matching the generation tells the tween the handle was made for from a later one in the same
    // slot.
    return r.generation == t.generation_ && r.state == State::Live ? &r : nullptr;
}

const TweenSystem::Record* TweenSystem::Find(Tween t) const {
    return const_cast<TweenSystem*>(this)->Find(t);
}

bool TweenSystem::TargetsAlive(const Record& r) const {
    // Index 0 means none was set, which counts as alive; otherwise a tween without a target would
    // end at once.
    return (r.target.index == 0 || ObjectRegistry::Get(r.target)) &&
           (r.owner.index == 0 || ObjectRegistry::Get(r.owner));
}

// ---- creation ------------------------------------------------------------------------------------

Tween TweenSystem::CreateProperty(const Object* target, ValueKind kind, tween::detail::Getter get,
                                  tween::detail::Setter set, const float* end, float duration) {
    uint32_t index = Allocate(Kind::Property);
    Record& r = At(index);
    r.valueKind = kind;
    r.target = target ? target->Id() : ObjectId{};
    r.get = std::move(get);
    r.set = std::move(set);
    std::copy(end, end + Dimensions(kind), r.end.begin());
    // A negative duration becomes 0, and such a tween jumps to its end the first time it is
    // advanced past its delay.
    r.duration = std::max(duration, 0.f);
    active_.push_back({index, r.generation});
    return {index, r.generation};
}

Tween TweenSystem::CreateValue(float from, float to, float duration, std::function<void(float)> onValue) {
    float end[1] = {to};
    Tween t = CreateProperty(
        nullptr, ValueKind::Float, nullptr,
        [fn = std::move(onValue)](const float* v) {
            if (fn) fn(v[0]);
        },
        end, duration);
    Record& r = At(t.index_);
    // The start is given, not read: this keeps CaptureStart away from the getter, which is null
    // here.
    r.fixedStart = true;
    r.start[0] = from;
    return t;
}

Tween TweenSystem::CreateCall(float seconds, std::function<void()> fn, bool realTime) {
    uint32_t index = Allocate(Kind::Call);
    Record& r = At(index);
    // The wait is stored as the duration, so the call fires when its pass ends, through the same
    // path as any completion.
    r.duration = std::max(seconds, 0.f);
    r.call = std::move(fn);
    r.realTime = realTime;
    active_.push_back({index, r.generation});
    return {index, r.generation};
}

Tween TweenSystem::CreateShake(const Object* target, tween::detail::Getter get, tween::detail::Setter set,
                               const tween::ShakeSettings& shake) {
    // Only fills the end slot. A shake's value is its start plus an offset, and the end is never
    // read for it.
    float zero[3] = {0.f, 0.f, 0.f};
    Tween t = CreateProperty(target, ValueKind::Vec3, std::move(get), std::move(set), zero, shake.duration);
    Record& r = At(t.index_);
    // Changing the kind afterwards keeps the counts right, since properties and shakes are both
    // counted as tweens.
    r.kind = Kind::Shake;
    r.shake = shake;
    r.snapping = shake.snapping;
    // Room for the path now, so that starting the shake later allocates nothing.
    r.shakePoints.reserve(size_t(ShakePointCount(shake)));
    return t;
}

// The duration starts at 0 and grows as parts are placed. A sequence left empty ends at the next
// Animate, so its parts belong in right after creation.
Sequence TweenSystem::CreateSequence() {
    uint32_t index = Allocate(Kind::Sequence);
    Record& r = At(index);
    active_.push_back({index, r.generation});
    return Sequence(Tween(index, r.generation));
}

// ---- settings ------------------------------------------------------------------------------------

void TweenSystem::SetEase(Tween t, Ease ease, float overshoot) {
    if (Record* r = Find(t)) {
        r->ease = ease;
        r->overshoot = overshoot;
        // Easing and curve replace each other: whichever was set last is used.
        r->hasCurve = false;
    }
}

void TweenSystem::SetCurve(Tween t, const EaseCurve& curve) {
    if (Record* r = Find(t)) {
        r->curve.shape = curve.shape;
        // Assigning into the slot's vector reuses memory left from its earlier tweens.
        r->curve.keys.assign(curve.keys.begin(), curve.keys.end());
        r->hasCurve = true;
    }
}

void TweenSystem::SetDelay(Tween t, float seconds) {
    if (Record* r = Find(t)) r->delay = std::max(seconds, 0.f);
}

void TweenSystem::SetLoops(Tween t, int passes, LoopMode mode) {
    if (Record* r = Find(t)) {
        // Any negative count means endless, and 0 is raised to 1, so a tween runs at least one
        // pass.
        r->passes = passes < 0 ? -1 : std::max(passes, 1);
        r->loopMode = mode;
    }
}

void TweenSystem::SetRealTime(Tween t, bool on) {
    if (Record* r = Find(t)) r->realTime = on;
}

void TweenSystem::SetOwner(Tween t, const Object* owner) {
    if (Record* r = Find(t)) r->owner = owner ? owner->Id() : ObjectId{};
}

void TweenSystem::SetOnStep(Tween t, std::function<void()> fn) {
    if (Record* r = Find(t)) r->onStep = std::move(fn);
}

void TweenSystem::SetOnDone(Tween t, std::function<void()> fn) {
    if (Record* r = Find(t)) r->onDone = std::move(fn);
}

bool TweenSystem::IsAlive(Tween t) const {
    const Record* r = Find(t);
    // A part that has finished its pass keeps its record so that the sequence can replay it, yet
    // to the outside it reads as dead.
    return r && TargetsAlive(*r) && !(r->parent != 0 && r->passDone);
}

bool TweenSystem::IsRunning(Tween t) const {
    const Record* r = Find(t);
    return IsAlive(t) && r->started;
}

float TweenSystem::DurationOf(Tween t) const {
    const Record* r = Find(t);
    return r ? r->duration : 0.f;
}

// The delay counts once, not per pass: 0.5 s of delay and 3 passes of 2 s make 6.5 s. Endless
// counts as one pass, matching what Advance does with such parts.
double TweenSystem::LengthOf(const Record& r) const {
    return double(r.delay) + double(r.duration) * double(std::max(r.passes, 1));
}

// Searches nested sequences too. Place uses it to refuse a cycle, in which RunParts would call
// itself without end.
bool TweenSystem::Contains(uint32_t sequence, uint32_t index) const {
    for (const Part& p : At(sequence).parts) {
        const Record& c = At(p.index);
        if (c.generation != p.generation) continue;
        if (p.index == index || (c.kind == Kind::Sequence && Contains(p.index, index))) return true;
    }
    return false;
}

void TweenSystem::Place(Sequence s, float at, Tween part, bool withLast) {
    Record* seq = Find(s);
    Record* c = Find(part);
    if (!seq || !c || seq->kind != Kind::Sequence) return;
    if (c == seq || c->parent != 0 || (c->kind == Kind::Sequence && Contains(part.index_, s.index_))) {
        Log::Warning("a tween can be placed in one sequence only, once");
        return;
    }
    if (withLast) at = seq->lastAt;
    at = std::max(at, 0.f);
    // With a parent the record is passed over by Animate and dropped from the active list, and
    // from then on the sequence alone moves it.
    c->parent = s.index_;
    seq->parts.push_back({part.index_, part.generation_, at});
    seq->lastAt = at;
    // The length is taken now, so a delay or loop count set on the part later does not stretch the
    // sequence. A part inside the existing span adds nothing: 0.5 s placed at 1 s leaves a 2 s
    // sequence at 2 s.
    seq->duration = std::max(seq->duration, float(double(at) + LengthOf(*c)));
}

void TweenSystem::AddGap(Sequence s, float seconds) {
    Record* seq = Find(s);
    if (!seq || seq->kind != Kind::Sequence) return;
    // Remembers the start of the gap, so a part added next by With begins together with the wait,
    // and one added by Then begins after it.
    seq->lastAt = seq->duration;
    seq->duration += std::max(seconds, 0.f);
}

// ---- advancing -----------------------------------------------------------------------------------

void TweenSystem::Animate(float dt, float unscaledDt) {
    Recycle();
    // Tweens started by callbacks during this loop wait for the next frame.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        // Copied, because a callback that creates a tween may make active_ reallocate.
        const Ref ref = active_[i];
        const Record& r = At(ref.index);
        // Entries stay in the list when their tween is released or placed in a sequence; they are
        // skipped here and removed below.
        if (r.generation != ref.generation || r.state != State::Live || r.parent != 0) continue;
        Advance(ref.index, r.time + double(r.realTime ? unscaledDt : dt));
    }
    size_t kept = 0;
    // Compacts in place and keeps the order. This pass also covers entries appended during the
    // loop, which are kept for the next frame.
    for (const Ref& ref : active_) {
        const Record& r = At(ref.index);
        if (r.generation == ref.generation && r.state == State::Live && r.parent == 0) active_[kept++] = ref;
    }
    active_.resize(kept);
}

float TweenSystem::EaseOf(const Record& r, float progress) const {
    return r.hasCurve ? r.curve.Evaluate(progress) : Evaluate(r.ease, progress, r.overshoot);
}

void TweenSystem::CaptureStart(Record& r) {
    // Set once and not cleared between passes, so a looping tween returns to the start it first
    // read, even inside a looping sequence.
    r.started = true;
    if (r.kind == Kind::Call || r.kind == Kind::Sequence || r.fixedStart || !r.get) return;
    r.get(r.start.data());
    if (r.kind != Kind::Shake) return;

    const tween::ShakeSettings& s = r.shake;
    const int n = ShakePointCount(s);
    r.shakePoints.resize(size_t(n));
    Vec3 dir = Random::OnUnitSphere();
    for (int i = 0; i < n - 1; ++i) {
        if (i > 0) dir = NextShakeDirection(dir, s.randomness);
        // Fades by point: with n = 5 the first four are scaled by 1, 0.75, 0.5 and 0.25.
        float fade = s.fadeOut ? float(n - 1 - i) / float(n - 1) : 1.f;
        // The direction has unit length, so no axis goes beyond its own strength.
        r.shakePoints[size_t(i)] = dir * s.strength * fade;
    }
    // The last point is the start itself: a shake always comes to rest where it began.
    r.shakePoints[size_t(n - 1)] = vec3::zero;
}

void TweenSystem::ApplyValue(Record& r, float eased) {
    if (!r.set) return;
    float v[4];
    if (r.kind == Kind::Shake) {
        const auto& pts = r.shakePoints;
        const int n = int(pts.size());
        Vec3 offset = vec3::zero;
        if (n > 0) {
            // The path runs from zero through n points in n equal steps: with n = 10 and eased =
            // 0.25, x is 2.5, halfway from pts[1] to pts[2]. Clamping keeps easings that leave
            // 0..1 from indexing outside the points.
            float x = Clamp01(eased) * float(n);
            // At eased = 1, x equals n. Limiting k to the last point leaves a fraction of 1, which
            // lands exactly on that point.
            int k = std::min(int(x), n - 1);
            Vec3 from = k == 0 ? vec3::zero : pts[size_t(k - 1)];
            offset = from + (pts[size_t(k)] - from) * (x - float(k));
        }
        for (int i = 0; i < 3; ++i) {
            v[i] = r.start[size_t(i)] + offset[i];
            if (r.snapping) v[i] = std::round(v[i]);
        }
    } else if (r.valueKind == ValueKind::Quat) {
        // The floats are stored w first, as in ValueTraits<Quat>. The slerp takes the shorter arc
        // and is normalized to keep rounding from building up in the rotation.
        Quat a{r.start[0], r.start[1], r.start[2], r.start[3]};
        Quat b{r.end[0], r.end[1], r.end[2], r.end[3]};
        Quat q = glm::normalize(glm::slerp(a, b, eased));
        v[0] = q.w, v[1] = q.x, v[2] = q.y, v[3] = q.z;
    } else {
        // Eased is not clamped here, which lets back and elastic easings swing past the end.
        const int dims = Dimensions(r.valueKind);
        for (int i = 0; i < dims; ++i)
            v[i] = r.start[size_t(i)] + (r.end[size_t(i)] - r.start[size_t(i)]) * eased;
    }
    r.set(v);
}

// Takes an absolute time, not a step: the record's own clock for top-level tweens, the position on
// the sequence's timeline for parts. That lets a part be moved backwards as well.
TweenSystem::Step TweenSystem::Advance(uint32_t index, double time) {
    Record& r = At(index);  // blocks never move, so this stays valid through callbacks
    const uint32_t generation = r.generation;
    // The setter and the callbacks may stop this tween, so this is asked again after each of them.
    auto gone = [&] { return r.generation != generation || r.state != State::Live; };
    if (!TargetsAlive(r)) {
        Release(index);
        return Step::Gone;
    }
    r.time = time;
    if (time < double(r.delay)) return Step::Running;
    if (!r.started) CaptureStart(r);

    const double active = time - double(r.delay);
    const double duration = r.duration;
    // Endless parts of a sequence run one pass: a sequence has an end.
    const int passes = r.parent != 0 && r.passes < 0 ? 1 : r.passes;
    // Endless tweens have passes = -1 and never end here.
    const bool ended = passes >= 0 && active + kEndSlack >= duration * passes;
    int64_t pass = 0;
    double progress = 1.0;
    if (ended) {
        // The last pass with progress left at 1, so the final value does not depend on how far the
        // frame overshot.
        pass = passes - 1;
    } else if (duration > 0.0) {
        // With a delay of 0.5 and a duration of 2, time 5.5 gives active = 5, pass 2 and progress
        // 0.5. An endless tween of zero duration skips this and stays at progress 1, which avoids
        // dividing by zero.
        pass = int64_t(std::floor(active / duration));
        progress = (active - double(pass) * duration) / duration;
    }
    const bool backwards = r.loopMode == LoopMode::BackAndForth && pass % 2 == 1;

    if (r.kind == Kind::Sequence) {
        // Only the pass that was running is closed. If a long frame jumps over several, those in
        // between are not played.
        if (pass != r.pass) {
            // Close the pass that was running, then start the new one from its beginning.
            bool wasBackwards = r.loopMode == LoopMode::BackAndForth && r.pass % 2 == 1;
            RunParts(index, wasBackwards ? 0.0 : duration, !wasBackwards);
            if (gone()) return Step::Gone;
            ResetParts(index);
            r.pass = pass;
        }
        // A backward pass is the same timeline read from its end: 0.5 s into a backward pass of 2
        // s shows the parts at 1.5 s.
        double passTime = ended ? duration : progress * duration;
        RunParts(index, backwards ? duration - passTime : passTime, !backwards);
    } else if (r.kind != Kind::Call) {
        // The progress is reversed before easing, so the way back retraces the same curve.
        float p = float(backwards ? 1.0 - progress : progress);
        ApplyValue(r, EaseOf(r, p));
    }
    if (gone()) return Step::Gone;
    if (r.onStep && r.kind != Kind::Call) r.onStep();
    if (gone()) return Step::Gone;
    if (!ended) return Step::Running;
    Ended(index);
    return Step::Ended;
}

// Top-level records are released before their completion runs, so that the completion can start
// new tweens on the same target and any Stop it calls on this one does nothing.
void TweenSystem::Ended(uint32_t index) {
    Record& r = At(index);
    if (r.parent == 0)
        Release(index);
    else
        r.passDone = true;
    // Read after the release above, so it only serves the check on parts. The callables of a
    // released record are still intact, because clearing them waits for Recycle.
    const uint32_t generation = r.generation;
    if (r.call) r.call();
    // The part's call stopped it or its sequence, so its completion must not follow.
    if (r.parent != 0 && (r.generation != generation || r.state != State::Live)) return;
    if (r.onDone) r.onDone();
}

// Moves the parts to a point on the sequence's timeline, in the order they were added and not by
// start time.
void TweenSystem::RunParts(uint32_t index, double passTime, bool forward) {
    const Record& seq = At(index);
    const uint32_t generation = seq.generation;
    // Index loop: a callback may add parts to this very sequence.
    for (size_t i = 0; i < seq.parts.size(); ++i) {
        // A copy, since adding parts from a callback can move the vector's storage.
        const Part p = seq.parts[i];
        Record& c = At(p.index);
        // Finished parts are skipped, which keeps their callbacks from running again in the same
        // pass.
        if (c.generation != p.generation || c.state != State::Live || c.passDone) continue;
        const double local = passTime - double(p.at);
        const double length = LengthOf(c);
        if (forward) {
            // Capped at the part's length, so a long frame still ends it exactly: a 0.5 s part
            // placed at 1 s gets 0.5, not 2, at sequence time 3.
            if (local >= 0.0) Advance(p.index, std::min(local, length));
        } else if (local < length) {
            // Running backwards, callbacks stay silent; a part passed entirely goes back to its start.
            if (local <= 0.0) {
                // Parts that never started have no captured start to return to and have written
                // nothing.
                if (c.started && c.kind != Kind::Call && c.kind != Kind::Sequence)
                    ApplyValue(c, EaseOf(c, 0.f));
                c.passDone = true;
            } else if (c.kind != Kind::Call) {
                Advance(p.index, local);
            }
        }
        if (seq.generation != generation || seq.state != State::Live) return;
    }
}

// Makes the parts playable again for a new pass. Captured starts are kept, and nested sequences go
// back to their first pass.
void TweenSystem::ResetParts(uint32_t index) {
    for (const Part& p : At(index).parts) {
        Record& c = At(p.index);
        if (c.generation != p.generation || c.state != State::Live) continue;
        c.passDone = false;
        if (c.kind == Kind::Sequence) {
            ResetParts(p.index);
            c.pass = 0;
        }
    }
}

// ---- stopping ------------------------------------------------------------------------------------

void TweenSystem::Kill(uint32_t index) {
    Release(index);
}

void TweenSystem::FinishRecord(uint32_t index) {
    Record& r = At(index);
    const uint32_t generation = r.generation;
    auto gone = [&] { return r.generation != generation || r.state != State::Live; };
    if (!TargetsAlive(r)) {
        Release(index);
        return;
    }
    // A tween finished during its delay has no start yet. A shake needs both the start and its
    // path before a value can be applied.
    if (!r.started) CaptureStart(r);
    if (r.kind == Kind::Sequence) {
        // Runs the current pass to its end. Parts already done in it are skipped, so their
        // callbacks do not repeat.
        RunParts(index, r.duration, true);
    } else if (r.kind != Kind::Call) {
        // A finite back-and-forth tween with an even number of passes ends where it began.
        bool atStart = r.loopMode == LoopMode::BackAndForth && r.passes > 0 && r.passes % 2 == 0;
        // With 2 passes the second one runs back, so the final value is the one at progress 0.
        ApplyValue(r, EaseOf(r, atStart ? 0.f : 1.f));
    }
    if (gone()) return;
    if (r.onStep && r.kind != Kind::Call) r.onStep();
    if (gone()) return;
    // For a delayed call this is the step that runs it, at once instead of after its wait.
    Ended(index);
}

void TweenSystem::Stop(Tween t, bool complete) {
    if (!Find(t)) return;
    if (complete)
        FinishRecord(t.index_);
    else
        Kill(t.index_);
}

void TweenSystem::Finish(Tween t) {
    if (Find(t)) FinishRecord(t.index_);
}

int TweenSystem::StopAll(const Object* target, bool complete) {
    if (!target) return 0;
    const ObjectId id = target->Id();
    // Records without a target or owner hold index 0, so such an id would match all of them.
    if (id.index == 0) return 0;
    scratch_.clear();
    // Walks the slots rather than the active list, because parts of sequences are not kept there
    // and must be found too.
    for (uint32_t i = 1; i < slotCount_; ++i) {
        const Record& r = At(i);
        if (r.state == State::Live && (r.target == id || r.owner == id))
            scratch_.push_back({i, r.generation});
    }
    // Completions run game code, which may stop tweens itself (even through StopAll), so they work on
    // a copy of the list and check each entry again before touching it.
    std::vector<Ref> completing;
    if (complete) completing = scratch_;
    // A plain stop runs no callbacks, so it can use the shared buffer directly and allocates no
    // copy.
    const std::vector<Ref>& list = complete ? completing : scratch_;
    int stopped = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const Ref ref = list[i];
        const Record& r = At(ref.index);
        // Also passes over parts that went with their sequence earlier in this loop; those are not
        // counted in the result.
        if (r.generation != ref.generation || r.state != State::Live) continue;
        ++stopped;
        if (complete)
            FinishRecord(ref.index);
        else
            Kill(ref.index);
    }
    return stopped;
}

}  // namespace engine
