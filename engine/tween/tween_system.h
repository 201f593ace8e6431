#pragma once
// The world's store of tweens, sequences and delayed calls, advanced once per frame in the animate
// slot (after routines). Reached through World::Current().EnsureSubsystem<TweenSystem>(); the free
// functions of tween.h do that, so nobody has to install it.
//
// Storage is pooled: records live in fixed-size blocks that never move (a callback may start new
// tweens while one runs), freed records are recycled only at the start of the next advance (a
// callback may stop its own tween), so a running frame allocates nothing.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/subsystem.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"

namespace engine {

class TweenSystem final : public Subsystem {
public:
    TweenSystem();
    ~TweenSystem() override;

    static TweenSystem& Current();

    void Animate(float dt, float unscaledDt) override;

    void Reserve(int tweens, int sequences);
    int tweenCapacity() const { return tweenCapacity_; }
    int sequenceCapacity() const { return sequenceCapacity_; }
    // Live tweens (delayed calls and sequence parts included) and live sequences.
    int tweenCount() const { return liveTweens_; }
    int sequenceCount() const { return liveSequences_; }

    // Creation (the free functions of tween.h and transform_tweens.h call these).
    Tween CreateProperty(const Object* target, tween::detail::ValueKind kind, tween::detail::Getter get,
                         tween::detail::Setter set, const float* end, float duration);
    Tween CreateValue(float from, float to, float duration, std::function<void(float)> onValue);
    Tween CreateCall(float seconds, std::function<void()> fn, bool realTime);
    Tween CreateShake(const Object* target, tween::detail::Getter get, tween::detail::Setter set,
                      const tween::ShakeSettings& shake);
    Sequence CreateSequence();
    int StopAll(const Object* target, bool complete);

    // Handle operations (Tween's members forward here).
    void SetEase(Tween t, Ease ease, float overshoot);
    void SetCurve(Tween t, const EaseCurve& curve);
    void SetDelay(Tween t, float seconds);
    void SetLoops(Tween t, int passes, LoopMode mode);
    void SetRealTime(Tween t, bool on);
    void SetOwner(Tween t, const Object* owner);
    void SetOnStep(Tween t, std::function<void()> fn);
    void SetOnDone(Tween t, std::function<void()> fn);
    bool IsAlive(Tween t) const;
    bool IsRunning(Tween t) const;
    void Stop(Tween t, bool complete);
    void Finish(Tween t);
    void Place(Sequence s, float at, Tween part, bool withLast);
    void AddGap(Sequence s, float seconds);
    float DurationOf(Tween t) const;

private:
    enum class Kind : uint8_t { Property, Shake, Call, Sequence };
    enum class State : uint8_t { Free, Live };

    struct Part {
        uint32_t index = 0;
        uint32_t generation = 0;
        float at = 0.f;
    };

    struct Record {
        // Hot: read every step.
        uint32_t generation = 1;
        State state = State::Free;
        Kind kind = Kind::Property;
        tween::detail::ValueKind valueKind = tween::detail::ValueKind::Float;
        Ease ease = kDefaultEase;
        LoopMode loopMode = LoopMode::Restart;
        bool realTime = false;
        bool started = false;     // start value captured
        bool fixedStart = false;  // start given at creation (plain numbers)
        bool hasCurve = false;
        bool passDone = false;  // a sequence part that reached its end in the current pass
        bool snapping = false;
        int passes = 1;       // -1: endless
        uint32_t parent = 0;  // owning sequence, 0 for none
        ObjectId target;
        ObjectId owner;
        float duration = 0.f;
        float delay = 0.f;
        float overshoot = kDefaultOvershoot;
        double time = 0.0;  // own clock, delay included
        std::array<float, 4> start{};
        std::array<float, 4> end{};
        tween::detail::Getter get;
        tween::detail::Setter set;
        std::function<void()> call;  // delayed calls and sequence callbacks
        std::function<void()> onStep;
        std::function<void()> onDone;
        // Cold: curves, shakes, sequences. Vectors keep their capacity when the slot is recycled.
        EaseCurve curve;
        std::vector<Vec3> shakePoints;
        tween::ShakeSettings shake;
        std::vector<Part> parts;
        float lastAt = 0.f;  // where the part added last starts (sequences)
        int64_t pass = 0;    // sequences: the pass the parts were last run in
    };
    struct Ref {
        uint32_t index = 0;
        uint32_t generation = 0;
    };

    static constexpr uint32_t kBlockSize = 256;

    Record* Find(Tween t);
    const Record* Find(Tween t) const;
    Record& At(uint32_t index) { return blocks_[index / kBlockSize][index % kBlockSize]; }
    const Record& At(uint32_t index) const { return blocks_[index / kBlockSize][index % kBlockSize]; }
    uint32_t Allocate(Kind kind);
    void Release(uint32_t index);
    void Recycle();
    void EnsureSlots(size_t count);
    bool TargetsAlive(const Record& r) const;

    // Moves a record's own clock to `time` and applies it. A top-level record that reaches its end
    // is released before its completion runs; a sequence part is only marked done for the pass.
    // A record whose target is gone is released silently.
    enum class Step : uint8_t { Running, Ended, Gone };
    Step Advance(uint32_t index, double time);
    void Ended(uint32_t index);
    void ApplyValue(Record& r, float eased);
    void CaptureStart(Record& r);
    float EaseOf(const Record& r, float progress) const;
    double LengthOf(const Record& r) const;  // delay + all passes, endless counted as one
    void RunParts(uint32_t index, double passTime, bool forward);
    void ResetParts(uint32_t index);
    bool Contains(uint32_t sequence, uint32_t index) const;
    void FinishRecord(uint32_t index);
    void Kill(uint32_t index);
    void Grew(bool sequence);

    std::vector<std::unique_ptr<Record[]>> blocks_;
    uint32_t slotCount_ = 1;  // slot 0 is never used
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> released_;  // freed this frame, recycled at the next advance
    std::vector<Ref> active_;         // top-level records, in creation order
    std::vector<Ref> scratch_;
    int tweenCapacity_ = 200;
    int sequenceCapacity_ = 50;
    int liveTweens_ = 0;
    int liveSequences_ = 0;
    bool warnedTweens_ = false;
    bool warnedSequences_ = false;
};

}  // namespace engine
