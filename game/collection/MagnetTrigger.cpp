/*
 * Takes a piece in two steps: OnTriggerEnter reserves its weight and starts the pull, and
 * CollectedNewItem, passed along as the callback, adds it to the load. Unloading resets the
 * crane's load at once but hands the pieces to the press over several frames, so new arrivals can
 * join the list meanwhile. The list stays in arrival order, which Unload relies on to tell old
 * pieces from new.
 */
#include "game/collection/MagnetTrigger.h"

#include <algorithm>
#include <deque>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "game/collection/CraneModel.h"
#include "game/common/BindToOwner.h"
#include "game/common/Resource.h"
#include "game/common/Sounds.h"
#include "game/common/UpgradeData.h"
#include "game/production/PressCollector.h"

namespace game {

void MagnetTrigger::OnCreate() {
    allCollectedItems.clear();
}

void MagnetTrigger::OnFirstFrame() {
    if (Resource::Instance) notCollectedItemsParent = Resource::Instance->NotCollectedItemsParent();
}

void MagnetTrigger::Upgrade(const MagnetUpgrade& upgrade) {
    _overlapRadius = upgrade.MagnetRadius();
}

// The flag keeps the particles from being restarted; whether a piece is taken is decided by weight
// in OnTriggerEnter.
void MagnetTrigger::MagnetOn() {
    if (enableMagnet) return;
    enableMagnet = true;
    if (groundMagnetismParticles) groundMagnetismParticles->Play();
}

void MagnetTrigger::MagnetOff() {
    if (!enableMagnet) return;
    enableMagnet = false;
    if (groundMagnetismParticles) groundMagnetismParticles->Stop();
}

void MagnetTrigger::OnTriggerEnter(engine::Collider& other) {
    auto* piece = other.gameObject().GetComponent<ICollectable>();
    if (!piece || piece->Collected() || piece->PreperedToCollect()) return;
    // Asked last, because a yes already reserves the weight.
    if (!craneModel || !craneModel->NeedToActivate(*piece)) return;
    piece->Collect(*this, BindToOwner(this, &MagnetTrigger::CollectedNewItem));
}

void MagnetTrigger::CollectedNewItem(ICollectable& item) {
    if (!craneModel || !craneModel->CanTakeItem(item)) {
        // The load it was pulled for is gone (an unloading began meanwhile) and it does not fit the
        // new one: left hanging here it could never be collected again.
        item.RefusedOnArrival();
        return;
    }
    allCollectedItems.emplace_back(&item);
    craneModel->AddNewItem(item);
    Sounds::Play(Sound::PiecePulled);
    CheckOverload();
}

// Needs a crane model; CollectedNewItem has checked for one before it calls this.
void MagnetTrigger::CheckOverload() {
    if (craneModel->Overload())
        MagnetOff();
    else
        MagnetOn();
}

void MagnetTrigger::DropAllCollected() {
    for (auto& ref : allCollectedItems) {
        ICollectable* item = ref.Get();
        if (!item) continue;
        item->Drop();
        item->GetTransform().SetParent(notCollectedItemsParent.Get(), true);
    }
    allCollectedItems.clear();
}

void MagnetTrigger::DropInPress(PressCollector& pressCollector) {
    if (craneModel) craneModel->Reset();
    Sounds::Play(Sound::Unload);
    StartRoutine(Unload(engine::Handle<PressCollector>(&pressCollector)));
}

engine::Routine MagnetTrigger::Unload(engine::Handle<PressCollector> pressCollector) {
    size_t n = allCollectedItems.size();
    // One more cycle than there are full batches, to take the remainder: 120 pieces need 3 frames.
    // 100 also make 3, the last one empty, and 0 make 1, so at least one frame passes before the
    // magnet goes on.
    size_t cycles = n / kUnloadBatch + 1;
    std::deque<CollectableRef> queue(allCollectedItems.begin(), allCollectedItems.end());
    engine::Log::Info(std::to_string(n) + " " + std::to_string(queue.size()) + " " + std::to_string(cycles));
    for (size_t cycle = 0; cycle < cycles; ++cycle) {
        for (int i = 0; i < kUnloadBatch && !queue.empty(); ++i) {
            CollectableRef ref = queue.front();
            queue.pop_front();
            ICollectable* item = ref.Get();
            // The press may be destroyed between frames, so its handle is tested again for each
            // piece.
            if (item && pressCollector) item->Drop(*pressCollector);
        }
        co_await engine::NextFrame{};
    }
    // Only the pieces this unloading took: one that finished its pull meanwhile still hangs here.
    allCollectedItems.erase(allCollectedItems.begin(),
                            allCollectedItems.begin() + std::min(n, allCollectedItems.size()));
    MagnetOn();
}

}  // namespace game
