/*
 * A scene component publishes itself through Instance when created, and callers then reach shared
 * objects through its read accessors. Those return what the public fields at the bottom hold, so
 * they yield empty values until the scene builder has filled them. Scene objects are held by
 * handle and handed out as plain pointers, materials are shared, and templates and lists are
 * returned by reference.
 */
#pragma once
// The registry through which the game reaches objects and assets wired in the main scene.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"

namespace engine {
// Names alone are enough for the handles and pointers below, which spares users of this header the
// full class headers.
class Camera;
class Canvas;
class Material;
}  // namespace engine

namespace game {

class UpgradeZone;
class InputControl;
class Player;

class Resource : public engine::Component {
public:
    // As a handle it tests false again once the component is destroyed, so the static lookups
    // below return null instead of a stale pointer.
    static inline engine::Handle<Resource> Instance;

    // Replaces any earlier registry without a check: the one created last is the one callers
    // reach.
    void OnCreate() override { Instance = this; }

    // The scene's player and input dispatcher, or null while no scene is built.
    static game::Player* CurrentPlayer() { return Instance ? Instance->Player() : nullptr; }
    static game::InputControl* CurrentInputControl() { return Instance ? Instance->InputControl() : nullptr; }

    // The game's own objects are returned by accessors defined beside their classes
    // (UpgradeZone.cpp, InputControl.cpp, Player.cpp), so the registry includes nothing above it.
    game::UpgradeZone* UpgradeZone() const;
    // Inside this class the bare name means the accessor, so the type has to be written with its
    // namespace.
    game::InputControl* InputControl() const;
    engine::Camera* InputCamera() const;
    // Copy the shared pointer to keep the material alive; the reference alone only shows what the
    // field holds at the moment.
    const std::shared_ptr<engine::Material>& TrashActiveMaterial() const { return trashActiveMaterial; }
    const std::shared_ptr<engine::Material>& TrashPassiveMaterial() const { return trashPassiveMaterial; }
    // Fetch this when needed rather than storing it, since a plain pointer cannot tell that its
    // object has been destroyed.
    engine::Transform* NotCollectedItemsParent() const { return notCollectedItemsParent.Get(); }
    engine::Transform* CoinUITransform() const { return coinUITransform.Get(); }
    const engine::Template& CoinPrefab() const { return coinPrefab; }
    engine::Canvas* Canvas() const;
    const engine::Template& WeightUIPrefab() const { return weightUIPrefab; }
    const std::vector<engine::Template>& ScrapPrefabs() const { return scrapPrefabs; }
    const std::vector<engine::Template>& FinalProductPrefabs() const { return finalProductPrefabs; }
    // Use the same index here as in FinalProductPrefabs. Reordering or removing entries in one
    // list alone would pair products with the wrong values.
    const std::vector<int>& FinalProductValues() const { return finalProductValues; }
    game::Player* Player() const;
    const std::shared_ptr<engine::Material>& GreenMaterial() const { return greenMaterial; }
    const std::shared_ptr<engine::Material>& OrangeMaterial() const { return orangeMaterial; }
    const std::shared_ptr<engine::Material>& RedMaterial() const { return redMaterial; }
    const engine::Template& CraneUpgradeParticle() const { return craneUpgradeParticle; }
    const engine::Template& CraneChangeParticle() const { return craneChangeParticle; }
    const engine::Template& CraneChangeAura() const { return craneChangeAura; }
    float ShredderSpeedCoefficient() const { return shredderSpeedCoefficient; }

    // Set by the scene builder.
    engine::Handle<game::UpgradeZone> upgradeZone;
    engine::Handle<game::InputControl> inputControl;
    engine::Handle<engine::Camera> inputCamera;
    // Shared pointers keep the materials alive for as long as the registry holds them, whereas the
    // handles around them do not extend their objects' lives.
    std::shared_ptr<engine::Material> trashActiveMaterial;
    std::shared_ptr<engine::Material> trashPassiveMaterial;
    engine::Handle<engine::Transform> notCollectedItemsParent;
    engine::Handle<engine::Transform> coinUITransform;
    engine::Template coinPrefab;
    engine::Handle<engine::Canvas> canvas;
    engine::Template weightUIPrefab;
    std::vector<engine::Template> scrapPrefabs;
    std::vector<engine::Template> finalProductPrefabs;
    std::vector<int> finalProductValues;  // one per prefab, in the same order
    engine::Handle<game::Player> player;
    std::shared_ptr<engine::Material> greenMaterial;
    std::shared_ptr<engine::Material> orangeMaterial;
    std::shared_ptr<engine::Material> redMaterial;
    engine::Template craneUpgradeParticle;
    engine::Template craneChangeParticle;
    engine::Template craneChangeAura;
    float shredderSpeedCoefficient = 1.f;
};

}  // namespace game
