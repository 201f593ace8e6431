#pragma once
// The station's machine: animates belt, blades and press, and works through a first-in, first-out
// queue of delivered junk, merging waiting pieces of one type into one batch. One batch at a time
// becomes a scrap container; the next starts when a timer set from the current one runs out.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/production/ScrapContainerParameters.h"

namespace engine {
class Collider;
class Material;
class ParticleSystem;
}  // namespace engine

namespace game {

class ICollectable;
class CollactableCube;

class Shredder : public engine::Component {
public:
    // Queues a piece that has sunk into the shredder.
    void AddCollactableQueue(ICollectable& collectable);
    void Walls(bool on);

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

    // Set by the station's builder.
    std::vector<engine::Handle<engine::Collider>> walls;
    engine::Handle<engine::Transform> bladeLeft, bladeRight;
    std::shared_ptr<engine::Material> conveyorMaterial;
    engine::Template scrapContainerPrefab;
    engine::Handle<engine::Transform> scrapGenPoint;
    std::vector<engine::Handle<engine::Transform>> scrapPath;
    engine::Handle<engine::Transform> pressTransform;
    float pressUpPos = 0.f, pressDownPos = 0.f;
    engine::Handle<engine::ParticleSystem> particles;
    // Waiting batches, newest first.
    std::vector<ScrapContainerParameters> allCollectedScrapParameters;
    float scrapContainerDelay = 2.f;
    bool queueIsEmpty = true;
    engine::Handle<CollactableCube> coll;
    engine::Tween queueTimer;

private:
    void GenerateScrapContainer();
    void PressAnim();
    static float SpeedFactor();
};

}  // namespace game
