#include "game/common/Tweens.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/subsystem.h"
#include "engine/core/world.h"

namespace game {

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return 1.f - (1.f - t) * (1.f - t);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            float u = 1.f - t;
            return 1.f - u * u * u * u;
        }
        case Ease::InExpo:
            return t <= 0.f ? 0.f : std::pow(2.f, 10.f * t - 10.f);
        case Ease::OutCubic: {
            float u = 1.f - t;
            return 1.f - u * u * u;
        }
    }
    return t;
}

namespace {

struct Running {
    TweenId id = 0;
    engine::ObjectId target;
    bool hasTarget = false;
    float duration = 0.f;
    float elapsed = 0.f;
    bool started = false;
    std::function<void(float)> apply;
    std::function<void()> begin;
    TweenOptions options;
};

class TweenRunner : public engine::Subsystem {
public:
    std::vector<Running> running;
    TweenId nextId = 1;

    static bool TargetAlive(const Running& r) {
        return !r.hasTarget || engine::ObjectRegistry::Get(r.target) != nullptr;
    }

    void Animate(float dt, float unscaledDt) override {
        // Walks the ids of this frame: tweens started by a callback step from the next frame on, and
        // a callback may kill any tween.
        std::vector<TweenId> ids;
        ids.reserve(running.size());
        for (auto& r : running) ids.push_back(r.id);
        std::vector<TweenId> finished;
        for (TweenId stepId : ids) {
            Running* r = Find(stepId);
            if (!r) continue;
            if (!TargetAlive(*r)) {
                finished.push_back(r->id);
                continue;
            }
            float step = r->options.unscaled ? unscaledDt : dt;
            r->elapsed += step;
            if (r->elapsed < r->options.delay) continue;
            TweenId id = r->id;
            if (!r->started) {
                r->started = true;
                if (r->begin) {
                    auto begin = r->begin;
                    begin();
                    r = Find(id);
                    if (!r) continue;
                }
            }
            float t = r->duration > 0.f ? (r->elapsed - r->options.delay) / r->duration : 1.f;
            bool done = t >= 1.f;
            auto apply = r->apply;
            if (apply) apply(done ? 1.f : Evaluate(r->options.ease, t));
            r = Find(id);
            if (!r) continue;
            if (done) {
                auto complete = r->options.onComplete;
                finished.push_back(id);
                r->apply = nullptr;
                if (complete) complete();
            }
        }
        for (TweenId id : finished) Remove(id);
    }

    Running* Find(TweenId id) {
        for (auto& r : running)
            if (r.id == id) return &r;
        return nullptr;
    }
    void Remove(TweenId id) {
        auto it = std::find_if(running.begin(), running.end(), [&](const Running& r) { return r.id == id; });
        if (it != running.end()) running.erase(it);
    }
};

TweenRunner& Runner() {
    return engine::World::Current().EnsureSubsystem<TweenRunner>();
}

}  // namespace

TweenId StartTween(const engine::Object* target, float duration, std::function<void(float)> apply,
                   TweenOptions options, std::function<void()> begin) {
    TweenRunner& runner = Runner();
    Running r;
    r.id = runner.nextId++;
    r.hasTarget = target != nullptr;
    if (target) r.target = target->Id();
    r.duration = duration;
    r.apply = std::move(apply);
    r.begin = std::move(begin);
    r.options = std::move(options);
    runner.running.push_back(std::move(r));
    return runner.running.back().id;
}

void KillTweens(const engine::Object* target, bool complete) {
    if (!target) return;
    TweenRunner& runner = Runner();
    engine::ObjectId id = target->Id();
    std::vector<Running> killed;
    for (auto it = runner.running.begin(); it != runner.running.end();) {
        if (it->hasTarget && it->target == id) {
            killed.push_back(std::move(*it));
            it = runner.running.erase(it);
        } else {
            ++it;
        }
    }
    if (!complete) return;
    for (auto& r : killed) {
        if (!r.started && r.begin) r.begin();
        if (r.apply) r.apply(1.f);
        if (r.options.onComplete) r.options.onComplete();
    }
}

void KillTween(TweenId id) {
    Runner().Remove(id);
}

bool IsTweening(const engine::Object* target) {
    if (!target) return false;
    for (auto& r : Runner().running)
        if (r.hasTarget && r.target == target->Id()) return true;
    return false;
}

int RunningTweenCount() {
    return int(Runner().running.size());
}

void ReserveTweens(int tweens, int sequences) {
    Runner().running.reserve(size_t(tweens + sequences));
}

}  // namespace game
