// The bursts around a crane that changes model or gains a level: one-shot particle templates that
// remove themselves once their particles have died.
#include "content/vehicles/crane_data.h"
#include "content/vehicles/vehicles_part.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "game/common/Resource.h"

namespace content {

namespace {

// The burst fires at time 0 and the longest lifetime is 1.2, which leaves 1.3 to spare.
constexpr float kLife = 2.5f;  // longer than any particle of the bursts lives

// The emission rate is zero, so all `count` particles come from the single burst at time 0. Speeds
// run from half of `speed` up to it: 7 gives 3.5 to 7.
engine::ParticleSettings Burst(engine::Color a, engine::Color b, int count, float speed, float cone) {
    engine::ParticleSettings s;
    s.duration = 0.5f;
    s.looping = false;
    s.emissionRate = 0.f;
    s.bursts = {{0.f, count}};
    s.lifetime = {0.6f, 1.2f};
    s.speed = {speed * 0.5f, speed};
    s.size = {0.12f, 0.3f};
    s.endSizeFactor = 0.3f;
    s.colorA = a;
    s.colorB = b;
    s.coneAngle = cone;
    s.drag = 0.5f;
    s.gravity = 0.3f;
    s.particleShape = engine::ParticleShape::Cube;
    s.spin = {90.f, 360.f};
    return s;
}

// Name and settings are captured by value, because the registered builder outlives this call's
// arguments.
void RegisterEffect(const std::string& name, engine::ParticleSettings settings) {
    engine::Template::Register(name, [name, settings] {
        engine::GameObject* obj = engine::CreateObject(name);
        // The cone opens upwards.
        obj->transform().SetLocalEulerAngles({-90.f, 0.f, 0.f});
        obj->AddComponent<engine::ParticleSystem>(settings);
        engine::Destroy(obj, kLife);
        return obj;
    });
}

}  // namespace

// Colours are copied into the settings here, so SetCranes must have run before; a later SetCranes
// does not recolour the registered effects.
void RegisterCraneEffects() {
    const CraneEffects& e = Cranes().effects;
    RegisterEffect("CraneChangeParticle", Burst(e.change, e.changeEdge, 80, 7.f, 70.f));
    // Starts from the same burst with the two colours swapped and made translucent. The changes
    // below must come before RegisterEffect, which takes its own copy.
    engine::ParticleSettings aura =
        Burst(e.changeEdge.WithAlpha(0.8f), e.change.WithAlpha(0.5f), 40, 3.f, 88.f);
    aura.gravity = 0.f;
    aura.size = {0.4f, 0.6f};
    aura.particleShape = engine::ParticleShape::Billboard;
    RegisterEffect("CraneChangeAura", aura);
    RegisterEffect("CraneUpgradeParticle", Burst(e.upgrade, e.upgradeEdge, 40, 4.f, 35.f));
}

// The names must match those registered above letter for letter.
void UseCraneEffects(game::Resource& resource) {
    resource.craneChangeParticle = engine::Template::Named("CraneChangeParticle");
    resource.craneChangeAura = engine::Template::Named("CraneChangeAura");
    resource.craneUpgradeParticle = engine::Template::Named("CraneUpgradeParticle");
}

}  // namespace content
