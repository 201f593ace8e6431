/*
 * Carries a piece of junk from the yard to the shredder. Load counts it and destroys it if an
 * earlier run already delivered it; Collect pulls it into a collector, Drop hands it to the press
 * for good, and Grind sinks it, queues it at the shredder and destroys it. Until Drop,
 * ReturnToYard can undo a pull: it raises _pullGeneration, which the pull's end compares with the
 * value it started with. OnFrame watches lying pieces and puts them back on open ground when
 * something has moved them.
 */
#include "game/collection/CollactableCube.h"

#include <string>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/platform/prefs.h"
#include "engine/render/mesh_renderer.h"
#include "game/collection/ICollector.h"
#include "game/collection/JunkSorter.h"
#include "game/collection/OpenGround.h"
#include "game/common/BindToOwner.h"
#include "game/common/FinalProductCounter.h"
#include "game/common/LevelProgress.h"
#include "game/common/Resource.h"
#include "game/common/Utility.h"
#include "game/common/WholeKilograms.h"
#include "game/production/PressCollector.h"
#include "game/production/Shredder.h"

namespace game {

namespace {
// Stored in Prefs under the piece's identifier, where 0 means not delivered. Changing it would
// bring back pieces that existing saves hold as delivered.
constexpr int kDelivered = 1;
constexpr float kPullSeconds = 0.2f;
constexpr float kSinkDepth = 6.f;
}  // namespace

void CollactableCube::Load() {
    // Counted before the saved state is read, so the junk total also covers pieces delivered in
    // earlier runs.
    LevelProgress::AddToJunkCounter(_weight);
    if (_identifier == 0) return;
    if (engine::Prefs::GetInt(std::to_string(_identifier), 0) == kDelivered) {
        LevelProgress::OnCollected(_weight, false);
        onIdentifierDelivered.Invoke(_identifier);
        engine::Destroy(&gameObject());
        return;
    }
    JunkSorter::AddJunk(this);
    NoteWhereItLies();
}

void CollactableCube::Availability(bool active) {
    if (Resource::Instance) {
        const auto& material =
            active ? Resource::Instance->TrashActiveMaterial() : Resource::Instance->TrashPassiveMaterial();
        for (auto& r : _meshRenderers)
            if (r) r->SetSharedMaterial(material);
    }
    gameObject().SetLayer(active ? ActiveJunkLayer : PassiveJunkLayer);
    invisibleForCollectors = !active;
}

void CollactableCube::Collect(ICollector& collector, Callback callback) {
    // collectProcessIsStarted stays set after arrival, so a second collector cannot take the piece
    // until ReturnToYard clears it.
    if (invisibleForCollectors || collectProcessIsStarted) return;
    collectProcessIsStarted = true;
    preperedToCollect = true;
    // Parent and world position are noted before the reparenting below, because RefusedOnArrival
    // puts the piece back there.
    _pulledFromParent = transform().parent();
    _pulledFrom = transform().position();
    engine::Transform& into = collector.GetTransform();
    transform().SetParent(&into, true);
    engine::Vec3 point = Utility::RandomPointInBounds(collector.GetCollider()->bounds());
    // The goal is fixed in the collector's own space, so the piece still lands inside a collector
    // that moves during the pull.
    engine::Vec3 local = into.InverseTransformPoint(point);
    engine::Handle<CollactableCube> self(this);
    // If the pull starts at generation 3 and the piece is released, ReturnToYard makes it 4, and
    // the end of the move sees that 3 is out of date.
    int generation = _pullGeneration;
    Utility::LocalMove(&transform(), local, kPullSeconds, [self, generation, callback = std::move(callback)] {
        // A piece that went with its scene has nothing left to report.
        if (!self) return;
        if (self->_pullGeneration != generation) {
            // Released meanwhile: the pull's last steps moved it, put it back where it was let go.
            self->transform().SetPosition(self->_yardPosition);
            self->preperedToCollect = false;
            return;
        }
        // The callback may destroy the piece or send it back, so both the handle and the
        // generation are checked again before it is marked collected.
        if (callback) callback(*self.Get());
        if (!self) return;
        if (self->_pullGeneration != generation) {
            // Refused on arrival and put back: its pull is over, so it may be pulled again.
            self->preperedToCollect = false;
            return;
        }
        self->collected = true;
        self->gameObject().SetLayer(IgnoreMagnetTriggerLayer);
    });
}

// Tests the box as if it stood at the given position, without moving the piece. With no ground or
// no box the position comes back unchanged.
engine::Vec3 CollactableCube::OnOpenGround(engine::Vec3 position) const {
    const GroundController* ground = OpenGround::Current();
    auto* box = gameObject().GetComponent<engine::BoxCollider>();
    if (!ground || !box) return position;
    return OpenGround(*ground).NearestHold(PieceBox::Of(*box).At(position));
}

bool CollactableCube::Lying() const {
    return !collectProcessIsStarted && !preperedToCollect && !collected && !_delivered;
}

void CollactableCube::NoteWhereItLies() {
    _checkedParent = transform().parent();
    _checkedLocalPosition = transform().localPosition();
}

// The comparison uses the local position, so a piece carried along by its moving parent is not
// looked at again.
void CollactableCube::OnFrame() {
    // Lying pieces move only when something moves them: look again only then.
    if (!Lying() || (transform().parent() == _checkedParent.Get() &&
                     transform().localPosition() == _checkedLocalPosition))
        return;
    engine::Vec3 at = transform().position();
    engine::Vec3 to = OnOpenGround(at);
    if (to != at) {
        engine::Transform* parent = transform().parent() ? transform().parent() : YardParent();
        // ReturnToYard ends by making the piece available, so the earlier state is kept here and
        // restored after it; otherwise a passive piece would become collectable by being nudged.
        bool active = !invisibleForCollectors;
        ReturnToYard(to, parent);
        Availability(active);
    }
    NoteWhereItLies();
}

void CollactableCube::ReturnToYard(engine::Vec3 position, engine::Transform* parent) {
    position = OnOpenGround(position);
    ++_pullGeneration;
    // A pull under way still moves the piece for its last steps: magnets leave it alone until the
    // pull's end puts it back.
    preperedToCollect = collectProcessIsStarted && !collected;
    // Cleared only after preperedToCollect is worked out from them. Released halfway, started is
    // true and collected false, giving true; released after arrival, collected is true, giving
    // false.
    collected = false;
    collectProcessIsStarted = false;
    _yardPosition = position;
    transform().SetParent(parent, true);
    transform().SetPosition(position);
    Availability(true);
    NoteWhereItLies();
}

// Falls back to the shared parent when the piece was never pulled or its old parent is gone; the
// result is null if there is no Resource either.
engine::Transform* CollactableCube::YardParent() const {
    engine::Transform* parent = _pulledFromParent.Get();
    if (!parent && Resource::Instance) parent = Resource::Instance->NotCollectedItemsParent();
    return parent;
}

void CollactableCube::RefusedOnArrival() {
    ReturnToYard(_pulledFrom, YardParent());
}

// Point of no return: _delivered is never cleared here, so Lying stays false and OnFrame leaves
// the piece to the two moves that follow.
void CollactableCube::Drop(PressCollector& pressCollector) {
    _delivered = true;
    collected = false;
    invisibleForCollectors = true;
    FinalProductCounter::UpdateCounter(WholeKilograms(_weight));
    JunkSorter::RemoveJunk(this);
    // Saved the moment it goes into the press: from here on the piece is gone for good, even if the
    // game stops before the shredder has made anything of it. Untracked pieces have no key.
    if (_identifier != 0) {
        onIdentifierDelivered.Invoke(_identifier);
        engine::Prefs::SetInt(std::to_string(_identifier), kDelivered);
    }
    LevelProgress::OnCollected(_weight, true);

    engine::Transform& into = pressCollector.GetTransform();
    transform().SetParent(&into, true);
    engine::Vec3 local = into.InverseTransformPoint(pressCollector.GetRandomPoint());
    Utility::LocalMove(
        &transform(), local, engine::Random::Range(0.3f, 1.f),
        BindToOwner(this, &CollactableCube::Grind, engine::Handle<PressCollector>(&pressCollector)));
}

// Only the first call starts the sinking. The target is 6 units straight down, so a piece at
// height 2 ends at -4.
void CollactableCube::Grind(engine::Handle<PressCollector> pressCollector) {
    if (grindStarted) return;
    grindStarted = true;
    engine::Vec3 target = transform().position() - engine::vec3::up * kSinkDepth;
    Utility::Move(&transform(), target, engine::Random::Range(1.f, 5.f),
                  BindToOwner(
                      this,
                      [](CollactableCube* self, const engine::Handle<PressCollector>& press) {
                          // The press is checked again because sinking takes up to 5 seconds.
                          // Queuing comes before Destroy since it needs the piece; without a press
                          // or shredder the piece is still destroyed, just not queued.
                          if (press && press->Shredder()) press->Shredder()->AddCollactableQueue(*self);
                          engine::Destroy(&self->gameObject());
                      },
                      pressCollector));
}

void CollactableCube::OnDestroy() {
    if (magnetDef) engine::Destroy(magnetDef.Get());
}

}  // namespace game
