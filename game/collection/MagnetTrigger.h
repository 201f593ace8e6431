#pragma once
// The electromagnet at the end of the crane's arm: pulls active junk that enters its volume and still
// fits the crane's load, carries it, and unloads it into the press 50 pieces a frame.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "game/collection/ICollectable.h"
#include "game/collection/ICollector.h"

namespace engine {
class BoxCollider;
class ParticleSystem;
}  // namespace engine

namespace game {

class CraneModel;
class PressCollector;
struct MagnetUpgrade;

class MagnetTrigger : public engine::Component, public ICollector {
public:
    static constexpr int kUnloadBatch = 50;

    // ICollector.
    engine::Transform& GetTransform() override { return transform(); }
    engine::BoxCollider* GetCollider() override { return magnetCollider.Get(); }

    void Upgrade(const MagnetUpgrade& upgrade);
    void MagnetOn();
    void MagnetOff();
    void DropAllCollected();
    void DropInPress(PressCollector& pressCollector);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Set by the crane template.
    engine::Handle<CraneModel> craneModel;
    engine::Handle<engine::BoxCollider> magnetCollider;
    engine::Handle<engine::ParticleSystem> groundMagnetismParticles;

    engine::Handle<engine::Transform> notCollectedItemsParent;
    std::vector<CollectableRef> allCollectedItems;
    bool enableMagnet = true;
    float _overlapRadius = 0.f;

private:
    void CollectedNewItem(ICollectable& item);
    void CheckOverload();
    engine::Routine Unload(engine::Handle<PressCollector> pressCollector);
};

}  // namespace game
