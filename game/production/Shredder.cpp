/*
 * Turns delivered pieces into batches and feeds them one by one to scrap containers.
 * AddCollactableQueue starts the first batch of an idle machine itself; from then on the timer set
 * in GenerateScrapContainer takes the next one until none wait. The belt and blade loops run
 * independently of the queue from the first frame, at the speed factor read there.
 */
#include "game/production/Shredder.h"

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/tween/transform_tweens.h"
#include "game/collection/CollactableCube.h"
#include "game/common/BindToOwner.h"
#include "game/common/DevKeys.h"
#include "game/common/FinalProductCounter.h"
#include "game/common/Resource.h"
#include "game/common/Sounds.h"
#include "game/common/WholeKilograms.h"
#include "game/production/ScrapContainer.h"

namespace game {

// Durations are divided by this factor, so a value above 1 means faster; with no Resource it falls
// back to 1.
float Shredder::SpeedFactor() {
    return Resource::Instance ? Resource::Instance->ShredderSpeedCoefficient() : 1.f;
}

void Shredder::OnFirstFrame() {
    float c = SpeedFactor();
    if (conveyorMaterial) {
        engine::Material* m = conveyorMaterial.get();
        m->SetTextureOffset({0.f, 0.f});
        engine::tween::Property(
            m, [m] { return m->textureOffset(); }, [m](engine::Vec2 o) { m->SetTextureOffset(o); },
            engine::Vec2{0.f, 1.f}, 0.5f / c)
            .WithEase(engine::Ease::Linear)
            .Looping(-1, engine::LoopMode::Restart);
    }
    auto spin = [c](engine::Transform& blade, float angle) {
        engine::tween::TurnLocalTo(blade, {angle, 0.f, 0.f}, 2.5f / c)
            .WithEase(engine::Ease::Linear)
            .Looping(-1, engine::LoopMode::Restart);
        engine::tween::ShakePosition(blade, 0.2f, 0.2f, 5, 180.f, false, true).Looping(-1);
    };
    if (bladeLeft) spin(*bladeLeft, -90.f);
    if (bladeRight) spin(*bladeRight, 90.f);
    Walls(false);
    allCollectedScrapParameters.clear();
    // Scaled in place, which is right only because it happens once: at factor 2 the default 2 s
    // gap becomes 1 s.
    scrapContainerDelay /= c;
}

void Shredder::OnFrame() {
    if (DevKeys::Down(engine::Key::S) && coll) {
        // Delivered like any piece, so the coins it makes are owed before they are paid.
        FinalProductCounter::UpdateCounter(WholeKilograms(coll->GetItemWeight()));
        AddCollactableQueue(*coll);
    }
}

// The looping tweens have no end of their own, and the belt's works through a bare pointer to the
// material, so they are stopped while this object still holds its share of it.
void Shredder::OnDestroy() {
    if (bladeLeft) engine::tween::StopAll(bladeLeft.Get());
    if (bladeRight) engine::tween::StopAll(bladeRight.Get());
    queueTimer.Stop();
    if (conveyorMaterial) engine::tween::StopAll(conveyorMaterial.get());
}

void Shredder::Walls(bool on) {
    for (auto& wall : walls)
        if (wall) wall->SetEnabled(on);
}

void Shredder::AddCollactableQueue(ICollectable& collectable) {
    // Whole kilograms, as the owed counter got them: fractions summed over a batch would make
    // products nobody is owed.
    const float kilograms = float(WholeKilograms(collectable.GetItemWeight()));
    bool merged = false;
    // A merged piece adds only weight: the batch keeps its place in the queue and the colours of
    // its first piece. The batch being shredded has already left the vector, so another piece of
    // its type opens a new batch.
    for (auto& batch : allCollectedScrapParameters) {
        if (batch.ID() != collectable.ID()) continue;
        batch.AddScrap(kilograms);
        merged = true;
        break;
    }
    if (merged) return;
    allCollectedScrapParameters.insert(
        allCollectedScrapParameters.begin(),
        ScrapContainerParameters(collectable.ID(), kilograms, collectable.ScrapColorCoords()));
    // The flag tells whether the machine is idle, not whether the vector is empty. While a batch
    // is in work it is false, and a new batch just waits for the timer.
    if (queueIsEmpty) {
        GenerateScrapContainer();
        if (particles && !particles->isPlaying()) particles->Play();
    }
}

void Shredder::GenerateScrapContainer() {
    queueIsEmpty = false;
    Sounds::Play(Sound::Shredder);
    // New batches go in at the front, so the oldest is at the back. If IDs 5, 7 and 5 arrive while
    // another batch is in work, the vector holds 7, 5, and 5 goes next with both its weights.
    ScrapContainerParameters batch = allCollectedScrapParameters.back();
    // Stays 0 when no container is made; the timer then runs for the delay alone and the queue
    // still moves on.
    float duration = 0.f;
    if (scrapContainerPrefab.valid()) {
        engine::GameObject* obj = scrapContainerPrefab.Instantiate(scrapGenPoint.Get());
        if (auto* container = obj->GetComponent<ScrapContainer>()) {
            duration = container->Init(batch, scrapPath, BindToOwner(this, &Shredder::PressAnim));
        }
    }
    allCollectedScrapParameters.pop_back();
    auto next = BindToOwner(this, [](Shredder* self) {
        if (!self->allCollectedScrapParameters.empty()) {
            self->GenerateScrapContainer();
        } else {
            self->queueIsEmpty = true;
            if (self->particles && self->particles->isPlaying()) self->particles->Stop();
        }
    });
    queueTimer = engine::tween::CallAfter(duration + scrapContainerDelay, next).BindTo(this);
}

// Handed to the container as its callback. The press takes 1 s down and then 0.2 s up, whatever
// the speed factor.
void Shredder::PressAnim() {
    if (!pressTransform) return;
    engine::tween::NewSequence()
        .Then(engine::tween::MoveYTo(*pressTransform, pressDownPos, 1.f))
        .Then(engine::tween::MoveYTo(*pressTransform, pressUpPos, 0.2f));
}

}  // namespace game
