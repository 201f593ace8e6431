/*
 * Keeps two sums against one limit: weight reserved when a pull begins (NeedToActivate) and weight
 * hanging once the piece has arrived (AddNewItem). Each arrival turns the hanging share of the
 * limit into bar fill, bar state, arm bend, a pop-up and an onLoadChanged event. Both sums go back
 * to zero together in Reset, which unloading calls. The engine, driver and wheel effects stand
 * apart and read none of this.
 */
#include "game/collection/CraneModel.h"

#include "engine/core/template.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "game/collection/ICollectable.h"
#include "game/common/GameCamera.h"
#include "game/common/Resource.h"
#include "game/common/UpgradeData.h"
#include "game/common/WholeKilograms.h"
#include "game/production/Shredder.h"
#include "game/production/WeightUI.h"
#include "game/progression/LevelController.h"
#include "game/progression/LocationSettings.h"
#include "game/vehicles/Player.h"

namespace game {

namespace {
// Lower ends of the orange and red bands, as shares of the limit. With a limit of 100 the bar is
// orange from 50 and red from 98, while Overload() waits for the full 100.
constexpr float kFullRatio = 0.5f;
constexpr float kOverloadRatio = 0.98f;
constexpr int kShredderArrow = 0;

}  // namespace

void CraneModel::OnCreate() {
    if (Resource::Instance) {
        _greenMaterial = Resource::Instance->GreenMaterial();
        _ornageMaterial = Resource::Instance->OrangeMaterial();
        _redMaterial = Resource::Instance->RedMaterial();
    }
    // The pulse in UpdateBar changes this material's colour, so the resting colour is kept here to
    // start each pulse from.
    if (_redMaterial) _redColor = _redMaterial->color();
    Reset();
    if (cables) cables->SetEnabled(false);
}

engine::Transform* CraneModel::CraneUpgradeTransform() const {
    return barRenderer ? &barRenderer->transform() : nullptr;
}

void CraneModel::Upgrade(const CraneUpgrade& upgrade) {
    maxKgLimit = upgrade.KgLimit();
    barValue = upgrade.BarValue();
    UpgradeBar(barValue);
}

// Counts pieces still in flight, so that several pulled at once can't pass the limit together.
// With a limit of 100 and 90 reserved, a piece of 15 is refused and the sum stays at 90; a piece
// of 10 is taken and makes it 100.
bool CraneModel::NeedToActivate(ICollectable& item) {
    float weight = item.GetItemWeight();
    if (activatedItemWeight + weight > maxKgLimit) return false;
    activatedItemWeight += weight;
    return true;
}

// Asks about the hanging weight, not the reserved one: a Reset during the pull has wiped the
// reservation the piece came with.
bool CraneModel::CanTakeItem(ICollectable& item) const {
    return currentWeight + item.GetItemWeight() <= maxKgLimit;
}

// Doesn't check the limit, so the caller asks CanTakeItem first. The limit is the divisor and must
// not be zero. At 50 of 100 the ratio is 0.5, which turns the bar orange and, with a maxAngle of
// 5, turns the arms to 2.5.
void CraneModel::AddNewItem(ICollectable& item) {
    float weight = item.GetItemWeight();
    currentWeight += weight;
    float ratio = currentWeight / maxKgLimit;
    UpdateBar(ratio);
    RotateArms(ratio * maxAngle);
    GenerateWeightUI(WholeKilograms(weight));
    onLoadChanged.Invoke(currentWeight);
}

void CraneModel::OnDestroy() {
    if (currentWeight > 0.f) onLoadChanged.Invoke(0.f);
}

void CraneModel::Reset() {
    currentWeight = 0.f;
    activatedItemWeight = 0.f;
    // Must come before UpdateBar(0): the pulse is tied to the red material, which can't be reached
    // through the renderer once the bar has gone green.
    if (barRenderer && barRenderer->sharedMaterial())
        engine::tween::StopAll(barRenderer->sharedMaterial().get());
    UpdateBar(0.f);
    RotateArms(0.f);
    if (Player* player = Resource::CurrentPlayer()) player->HideArrow(kShredderArrow);
    onLoadChanged.Invoke(0.f);
}

void CraneModel::SetBarMaterial(const std::shared_ptr<engine::Material>& material) {
    if (barRenderer && material) barRenderer->SetSharedMaterial(material);
}

void CraneModel::UpdateBar(float value) {
    if (barBone && boneMinPoint && glassBone)
        barBone->SetLocalPosition(
            engine::Lerp(boneMinPoint->localPosition(), glassBone->localPosition(), engine::Clamp01(value)));

    if (value >= kOverloadRatio) {
        // Staying in a state does nothing more, so the pulse starts once and the events fire on
        // entry only.
        if (state == State::overload) return;
        state = State::overload;
        if (_redMaterial) {
            _redMaterial->SetColor(_redColor);
            SetBarMaterial(_redMaterial);
            engine::Material* m = _redMaterial.get();
            engine::tween::Property(
                m, [m] { return m->color(); }, [m](engine::Color c) { m->SetColor(c); },
                engine::Color::White(), 0.3f)
                .Looping(-1, engine::LoopMode::BackAndForth);
        }
        onOverloaded.Invoke();
        if (Player* player = Resource::CurrentPlayer()) {
            engine::Transform* shredder = nullptr;
            if (LevelController::Instance)
                if (auto* settings = LevelController::Instance->LocationSettings())
                    if (auto* s = settings->Shredder().Get()) shredder = &s->transform();
            player->ArrowPointTo(kShredderArrow, shredder, engine::Color::White());
        }
    } else if (value >= kFullRatio) {
        if (state == State::full) return;
        state = State::full;
        SetBarMaterial(_ornageMaterial);
    } else {
        if (state == State::normal) return;
        state = State::normal;
        SetBarMaterial(_greenMaterial);
        onBackToNormal.Invoke();
    }
}

// Slides the glass end, which UpdateBar uses as the full mark; a value of 0.5 puts it halfway
// between the two end points.
void CraneModel::UpgradeBar(float value) {
    if (!glassBone || !boneMinPoint || !boneMaxPoint) return;
    engine::Vec3 to =
        engine::Lerp(boneMinPoint->localPosition(), boneMaxPoint->localPosition(), engine::Clamp01(value));
    engine::tween::MoveLocalTo(*glassBone, to, 0.3f);
}

void CraneModel::RotateArms(float angle) {
    if (mainArm) {
        // Pieces can land less than half a second apart, so the old turn is ended before it
        // competes with the new one.
        engine::tween::StopAll(mainArm.Get());
        engine::tween::TurnLocalTo(*mainArm, {0.f, 0.f, angle}, 0.5f);
    }
    if (headArm) {
        engine::tween::StopAll(headArm.Get());
        engine::tween::TurnLocalTo(*headArm, {0.f, 0.f, -angle}, 0.5f);
    }
}

void CraneModel::GenerateWeightUI(int weight) {
    if (!Resource::Instance || !Resource::Instance->WeightUIPrefab().valid()) return;
    engine::Canvas* canvas = Resource::Instance->Canvas();
    engine::GameObject* label =
        Resource::Instance->WeightUIPrefab().Instantiate(canvas ? &canvas->transform() : nullptr);
    engine::Vec3 viewport{0.5f};
    if (headArm && GameCamera::Instance)
        viewport = GameCamera::Instance->WorldToViewportPoint(headArm->position());
    if (auto* ui = label->GetComponent<WeightUI>()) ui->Init(weight, {viewport.x, viewport.y});
}

// Bobs between the current height and 0.075 above it until OnEngineStop ends the tween.
void CraneModel::IdleAnimation() {
    if (!craneBody) return;
    float y = craneBody->localPosition().y + 0.075f;
    engine::tween::MoveLocalYTo(*craneBody, y, 0.1f).Looping(-1, engine::LoopMode::BackAndForth);
}

void CraneModel::OnEngineStart() {
    if (engineSmokeParticle) engineSmokeParticle->Play();
    IdleAnimation();
    if (driver) driver->SetActive(true);
}

void CraneModel::OnEngineStop() {
    if (engineSmokeParticle) engineSmokeParticle->Stop();
    if (craneBody) engine::tween::StopAll(craneBody.Get());
    if (driver) driver->SetActive(false);
}

void CraneModel::EnableParticles(bool snow) {
    for (auto& t : trails)
        if (t) t->SetEnabled(!snow);
    for (auto& p : snowParticle)
        if (p) p->gameObject().SetActive(snow);
    for (auto& p : dustparticle)
        if (p) p->gameObject().SetActive(!snow);
}

}  // namespace game
