/*
 * Runs a particle effect: each frame the live particles age and move, expired ones are removed,
 * and then new ones are emitted while the cycle plays. Continuous emission and timed bursts both
 * go through Emit, which enforces the particle cap, and Spawn, which picks the random starting
 * values. Bursts are tracked by an index into a list sorted by Play, so changes to the burst list
 * should be followed by a new Play.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

namespace {
// Effects draw their own numbers, so that switching one on never shifts the game's random sequence.
uint32_t g_seed = 12345u;
}  // namespace

// A xorshift step, whose state must never be 0 or it would stay there. The upper 24 bits fit a
// float exactly, so the result is at least 0 and below 1.
float ParticleSystem::Random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return float(rng_ >> 8) / float(1u << 24);
}

void ParticleSystem::OnEnable() {
    // The initial value marks a system not yet seeded; enabling it again continues its sequence.
    // Setting the lowest bit keeps the seed from being zero.
    if (rng_ == 0x9e3779b9u) {
        g_seed = g_seed * 1664525u + 1013904223u;
        rng_ = g_seed | 1u;
    }
    RenderList<ParticleSystem>::Add(this);
    if (settings.playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    RenderList<ParticleSystem>::Remove(this);
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::OnFrame() {
    Simulate(settings.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void ParticleSystem::Play() {
    playing_ = true;
    cycleTime_ = 0.f;
    emitDebt_ = 0.f;
    nextBurst_ = 0;
    // The burst loops stop at the first entry that is not due, so an unsorted list would hold back
    // later ones.
    std::sort(settings.bursts.begin(), settings.bursts.end(),
              [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    // Bursts at time 0 go out at once, so an effect played this frame is visible this frame.
    while (nextBurst_ < settings.bursts.size() && settings.bursts[nextBurst_].time <= 0.f)
        Emit(settings.bursts[nextBurst_++].count);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    // Particles over the cap are dropped, not postponed.
    for (int i = 0; i < count && int(particles_.size()) < settings.maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    const ParticleSettings& s = settings;
    auto range = [&](const FloatRange& r) { return r.min + (r.max - r.min) * Random01(); };
    Vec3 pos{0.f}, dir{0.f, 0.f, 1.f};
    auto randomUnit = [&] {
        // Uniform height and angle spread directions evenly over the sphere; two uniform angles
        // would crowd the poles.
        float z = Random01() * 2.f - 1.f, a = Random01() * 2.f * kPi,
              r = std::sqrt(std::max(0.f, 1.f - z * z));
        return Vec3{r * std::cos(a), r * std::sin(a), z};
    };
    switch (s.shape) {
        case EmitterShape::Point:
            dir = randomUnit();
            break;
        case EmitterShape::Sphere:
            dir = randomUnit();
            // The cube root fills the volume evenly: a draw of 0.125 gives half the radius, which
            // encloses an eighth of the ball.
            pos = dir * s.radius * std::cbrt(Random01());
            break;
        case EmitterShape::Hemisphere:
            dir = randomUnit();
            if (dir.y < 0.f) dir.y = -dir.y;
            pos = dir * s.radius * std::cbrt(Random01());
            break;
        case EmitterShape::Cone: {
            float half = glm::radians(std::clamp(s.coneAngle, 0.f, 90.f));
            // Drawing the cosine evenly, not the angle, avoids crowding around the axis.
            float cosT = 1.f - Random01() * (1.f - std::cos(half)), a = Random01() * 2.f * kPi;
            float sinT = std::sqrt(std::max(0.f, 1.f - cosT * cosT));
            dir = {sinT * std::cos(a), sinT * std::sin(a), cosT};
            // The square root spreads points evenly over the disc. Sharing the angle with the
            // direction makes particles lean outwards from where they start.
            float r = s.radius * std::sqrt(Random01());
            pos = {r * std::cos(a), r * std::sin(a), 0.f};
            break;
        }
        case EmitterShape::Box:
            pos = (Vec3{Random01(), Random01(), Random01()} - 0.5f) * s.boxSize;
            dir = {0.f, 0.f, 1.f};
            break;
    }
    Particle p;
    float speed = range(s.speed);
    if (s.space == SimulationSpace::World) {
        const Transform& t = transform();
        p.position = t.TransformPoint(pos);
        // Only rotation is applied, so the object's scale does not change the speed.
        p.velocity = t.rotation() * dir * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    p.lifetime = std::max(range(s.lifetime), 1e-3f);
    p.size = range(s.size);
    p.color = Lerp(s.colorA, s.colorB, Random01());
    p.spin = range(s.spin);
    p.spinAxis = randomUnit();
    p.rotation = AngleAxis(Random01() * 360.f, randomUnit());
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    const ParticleSettings& s = settings;
    // Age and move the live particles.
    Vec3 g{0.f, -9.81f * s.gravity, 0.f};
    // Local velocities turn with the object, so gravity is turned back to keep pointing down in
    // the world.
    if (s.space == SimulationSpace::Local) g = Inverse(transform().rotation()) * g;
    // Drag 0.5 over 0.1 s keeps 0.95 of the velocity; the floor at 0 stops a long frame from
    // reversing it.
    float keep = std::max(0.f, 1.f - s.drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + g * dt) * keep;
        p.position += p.velocity * dt;
        if (p.spin != 0.f) p.rotation = AngleAxis(p.spin * dt, p.spinAxis) * p.rotation;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    // Checked only after the update, so particles left by Stop or a finished cycle still live out
    // their time.
    if (!playing_) return;

    cycleTime_ += dt;
    // The fraction carries over: at 10 per second and 0.25 s frames, 2.5 emits 2, then 0.5 + 2.5
    // emits 3.
    emitDebt_ += s.emissionRate * dt;
    int n = int(emitDebt_);
    emitDebt_ -= float(n);
    Emit(n);
    while (nextBurst_ < s.bursts.size() && s.bursts[nextBurst_].time <= cycleTime_)
        Emit(s.bursts[nextBurst_++].count);
    if (cycleTime_ >= s.duration) {
        if (s.looping) {
            // The overshoot is kept so the rhythm does not drift: 1.05 s into a 1 s cycle becomes
            // 0.05, and bursts due by then go out in this same step. The lower limit avoids a
            // modulo by zero.
            cycleTime_ = std::fmod(cycleTime_, std::max(s.duration, 1e-3f));
            nextBurst_ = 0;
            while (nextBurst_ < s.bursts.size() && s.bursts[nextBurst_].time <= cycleTime_)
                Emit(s.bursts[nextBurst_++].count);
        } else {
            playing_ = false;
        }
    }
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return settings.space == SimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

}  // namespace engine
