#pragma once
// A piece of junk in the yard: its weight, type, saved identifier and scrap colours. It counts itself
// into the day on its first frame, remembers across restarts that it was delivered, and carries
// itself from the yard onto the magnet, into the press and down into the shredder.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "game/collection/ICollectable.h"
#include "game/common/Event.h"
#include "game/common/PhysicsLayers.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class PressCollector;

class CollactableCube : public engine::Component, public ICollectable {
public:
    static constexpr int IgnoreMagnetTriggerLayer = layers::CollectedJunk;
    static constexpr int PassiveJunkLayer = layers::PassiveJunk;
    static constexpr int ActiveJunkLayer = layers::ActiveJunk;

    // A tracked piece's identifier once it is delivered, or found delivered in the save at load: the
    // day flow keeps it to clear the saved marks when the location is left.
    static inline Event<int> onIdentifierDelivered;

    const engine::Sprite& Icon() const { return _icon; }

    // ICollectable.
    void Collect(ICollector& collector, Callback callback) override;
    void Drop() override {}
    void Drop(PressCollector& pressCollector) override;
    engine::Transform& GetTransform() override { return transform(); }
    float GetItemWeight() const override { return _weight; }
    const std::vector<engine::Vec2>& ScrapColorCoords() const override { return scrapColorCoords; }
    int ID() const override { return id; }
    bool Collected() const override { return collected; }
    bool PreperedToCollect() const override { return preperedToCollect; }
    void QueuedToCollect() override { preperedToCollect = true; }
    void RefusedOnArrival() override;
    engine::Component& AsComponent() override { return *this; }

    // Active junk can be lifted by the magnet; passive junk lies there with another look.
    void Availability(bool active);
    // Back on the ground at `position` under `parent`, collectable again: for a piece whose magnet is
    // going away. A pull still under way no longer counts. A position off the day's open ground (past
    // its edge, in something solid, above or below the ground) gives way to the nearest that is on it.
    void ReturnToYard(engine::Vec3 position, engine::Transform* parent);
    // `position`, or where the piece should lie instead when it would not lie well there.
    engine::Vec3 OnOpenGround(engine::Vec3 position) const;
    // In the yard: neither on its way to a collector, on one, nor delivered.
    bool Lying() const;
    // Where a piece lies when it is back in the yard: under what held it before its pull (its day,
    // so it goes and comes with that day), else the yard's common parent.
    engine::Transform* YardParent() const;
    // Counts the piece into the day and registers it, or removes it when it was delivered before.
    void Load();

    void OnFirstFrame() override { Load(); }
    // A lying piece that has been moved off the open ground goes back onto it, as it was.
    void OnFrame() override;
    void OnDestroy() override;

    // Set by the yard's author.
    int _identifier = 0;  // saved key; 0 = not tracked
    int id = 0;           // junk type
    float _weight = 0.f;
    std::vector<engine::Vec2> scrapColorCoords;
    std::vector<engine::Handle<engine::MeshRenderer>> _meshRenderers;
    engine::Sprite _icon;
    engine::Handle<PressCollector> _pressCollector;

    bool collectProcessIsStarted = false;
    bool invisibleForCollectors = false;
    bool grindStarted = false;
    bool collected = false;
    bool preperedToCollect = false;
    int _pullGeneration = 0;
    engine::Vec3 _yardPosition{0.f};
    engine::Handle<engine::GameObject> magnetDef;

private:
    // Where the piece lay before its pull, for a refused arrival.
    engine::Handle<engine::Transform> _pulledFromParent;
    engine::Vec3 _pulledFrom{0.f};
    bool _delivered = false;
    // Where the piece lay when last looked at.
    engine::Handle<engine::Transform> _checkedParent;
    engine::Vec3 _checkedLocalPosition{0.f};

    void NoteWhereItLies();

    void Grind(engine::Handle<PressCollector> pressCollector);
};

}  // namespace game
