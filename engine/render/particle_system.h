#pragma once
// Simple particle effects (confetti, smoke, dust, snow, sparks): coloured camera-facing squares or
// small cubes, emitted continuously and in bursts from a point, sphere, cone or box. Simulated
// every frame in game time, with or without a renderer.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/rotation.h"
#include "engine/render/material.h"
#include "engine/render/render_list.h"

namespace engine {

enum class ParticleShape { Billboard, Cube };
enum class EmitterShape { Point, Sphere, Hemisphere, Cone, Box };
enum class SimulationSpace { World, Local };

struct ParticleBurst {
    float time = 0.f;  // seconds into the cycle
    int count = 10;
};

// Two values to pick between uniformly (equal for a constant).
struct FloatRange {
    float min = 1.f, max = 1.f;
    FloatRange() = default;
    FloatRange(float v) : min(v), max(v) {}
    FloatRange(float a, float b) : min(a), max(b) {}
};

struct ParticleSettings {
    float duration = 1.f;  // one cycle, seconds
    bool looping = true;
    bool playOnEnable = true;
    int maxParticles = 500;
    float emissionRate = 10.f;  // particles per second, continuous
    std::vector<ParticleBurst> bursts;
    FloatRange lifetime{1.f};
    FloatRange speed{1.f};
    FloatRange size{0.2f};
    Color colorA = Color::White();  // each particle picks a colour between these
    Color colorB = Color::White();
    float endSizeFactor = 1.f;  // size at the end of life, relative
    bool fadeOut = true;        // alpha falls to 0 over the life
    float gravity = 0.f;        // multiples of 9.81 m/s^2 downwards
    float drag = 0.f;           // velocity loss per second, 0..1
    FloatRange spin{0.f};       // degrees per second (cubes)
    EmitterShape shape = EmitterShape::Cone;
    float radius = 0.2f;
    float coneAngle = 25.f;  // degrees around the emitter's +z
    Vec3 boxSize{1.f};
    SimulationSpace space = SimulationSpace::World;
    ParticleShape particleShape = ParticleShape::Billboard;
    bool useUnscaledTime = false;
};

struct Particle {
    Vec3 position{0.f};
    Vec3 velocity{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    Vec3 spinAxis{0.f, 1.f, 0.f};
    float spin = 0.f;
    float age = 0.f;
    float lifetime = 1.f;
    float size = 0.2f;
    Color color = Color::White();
};

class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(const ParticleSettings& s) : settings(s) {}

    ParticleSettings settings;
    // Optional; its colour multiplies the particles' (cubes are lit with it).
    std::shared_ptr<Material> material;

    // Starts (or restarts) the cycle; live particles stay.
    void Play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits n particles now.
    void Emit(int count);
    // Emitting: between Play and Stop, or until the end of a non-looping cycle.
    bool isPlaying() const { return playing_; }
    // Playing or with particles still alive.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Advances by dt seconds (the frame hook calls it with the frame's time).
    void Simulate(float dt);
    // Particle position in world space (local-space systems follow their object).
    Vec3 WorldPosition(const Particle& p) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    template <class>
    friend class RenderList;
    float Random01();
    void Spawn();

    std::vector<Particle> particles_;
    float cycleTime_ = 0.f;
    float emitDebt_ = 0.f;
    size_t nextBurst_ = 0;
    bool playing_ = false;
    uint32_t rng_ = 0x9e3779b9u;
    ListSlot renderSlot_;
};

}  // namespace engine
