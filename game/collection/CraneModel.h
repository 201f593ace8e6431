#pragma once
// The crane's load: its limit, the weight hanging on the magnet and the weight promised to pieces
// being pulled in. Shows it as a bar that fills and turns green, orange and pulsing red, arms that
// bend, a "+kg" pop-up per piece, the full indicator and the arrow to the shredder. Also the crane's
// engine bob, exhaust, driver and wheel effects.
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "game/common/Event.h"

namespace engine {
class Material;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

namespace game {

class ICollectable;
struct CraneUpgrade;

class CraneModel : public engine::Component {
public:
    enum class State : int32_t { normal = 0, full = 1, overload = 2 };

    engine::Transform* CraneUpgradeTransform() const;

    void Upgrade(const CraneUpgrade& upgrade);
    // Reserves the item's weight for a pull; refuses what would pass the limit.
    bool NeedToActivate(ICollectable& item);
    bool CanTakeItem(ICollectable& item) const;
    void AddNewItem(ICollectable& item);
    bool Overload() const { return currentWeight >= maxKgLimit; }
    void Reset();
    void OnEngineStart();
    void OnEngineStop();
    void EnableParticles(bool snow);

    void OnCreate() override;
    void OnDestroy() override;

    // The weight a crane's magnet carries, after every change (0 once it unloaded or is gone).
    static inline Event<float> onLoadChanged;
    // The load bar turning red (near the limit), and back to green (under half): the UI manager shows
    // and hides the full indicator.
    static inline Event<> onOverloaded;
    static inline Event<> onBackToNormal;

    // Parts of the crane model, set by its template.
    engine::Handle<engine::GameObject> driver;
    engine::Handle<engine::Transform> glassBone;
    engine::Handle<engine::Transform> boneMaxPoint;
    engine::Handle<engine::Transform> boneMinPoint;
    engine::Handle<engine::Transform> barBone;
    engine::Handle<engine::MeshRenderer> barRenderer;
    engine::Handle<engine::MeshRenderer> rootBarRenderer;
    engine::Handle<engine::Transform> mainArm;
    engine::Handle<engine::Transform> headArm;
    float maxAngle = 5.f;
    engine::Handle<engine::Transform> craneBody;
    std::vector<engine::Handle<engine::TrailRenderer>> trails;
    std::vector<engine::Handle<engine::ParticleSystem>> snowParticle;
    std::vector<engine::Handle<engine::ParticleSystem>> dustparticle;
    engine::Handle<engine::ParticleSystem> lightSmokeParticle, middleSmokeParticle, heavySmokeParticle;
    engine::Handle<engine::ParticleSystem> engineSmokeParticle;
    engine::Handle<engine::MeshRenderer> cables;
    std::vector<engine::Handle<engine::GameObject>> brokenParts;

    float maxKgLimit = 100.f;
    float currentWeight = 0.f;
    float barValue = 1.f;
    std::shared_ptr<engine::Material> _greenMaterial, _ornageMaterial, _redMaterial;
    engine::Color _redColor = engine::Color::Red();
    State state = State::normal;
    float activatedItemWeight = 0.f;

private:
    void UpgradeBar(float value);
    void UpdateBar(float value);
    void RotateArms(float value);
    void IdleAnimation();
    void GenerateWeightUI(int weight);
    void SetBarMaterial(const std::shared_ptr<engine::Material>& material);
};

}  // namespace game
