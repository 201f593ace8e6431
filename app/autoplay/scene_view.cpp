/*
 * Copies the state of the running game into one SceneView, walking from the game's singletons down
 * to their components. LookAtScene fills the plain values itself and passes the same view on to
 * the helpers, so the order of its calls matters: the screens are read once the day's state is
 * known, and the yard's span is taken after the pieces, drop point and pad are in. Where an object
 * is absent, its fields keep the defaults of SceneView or stay empty, so a half-loaded scene still
 * gives a usable view.
 */
#include "app/autoplay/scene_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_system.h"
#include "game/collection/CollactableCube.h"
#include "game/collection/CraneModel.h"
#include "game/collection/MagnetTrigger.h"
#include "game/common/GameCamera.h"
#include "game/common/LevelProgress.h"
#include "game/common/Resource.h"
#include "game/input/InputControl.h"
#include "game/production/PressDropPoint.h"
#include "game/production/Shredder.h"
#include "game/progression/GameManager.h"
#include "game/progression/LevelController.h"
#include "game/progression/LocationSettings.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/SceneLoadingPanel.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPanel.h"
#include "game/ui/UpgradeElementUI.h"
#include "game/ui/UpgradePanel.h"
#include "game/upgrades/UpgradeZone.h"
#include "game/vehicles/Crane.h"
#include "game/vehicles/CraneController.h"
#include "game/vehicles/Player.h"

namespace autoplay {

using engine::Vec2;
using engine::Vec3;

namespace {

// A null or inactive panel counts as fully transparent, one without a canvas group as fully
// opaque.
float Alpha(const game::UIPanel* panel) {
    if (!panel || !panel->gameObject().activeInHierarchy()) return 0.f;
    return panel->canvasGroup ? panel->canvasGroup->alpha() : 1.f;
}

// A panel halfway through its fade, say at 0.5, is not shown yet.
bool Shown(const game::UIPanel* panel) {
    return Alpha(panel) > 0.99f;
}

// Half the diagonal of the bounds seen from above: extents of 3 and 4 give 5, a circle that
// reaches the corners. Height plays no part.
float FootprintRadius(const engine::Collider& collider) {
    Vec3 e = collider.bounds().extents;
    return std::sqrt(e.x * e.x + e.z * e.z);
}

// Empty unless the whole chain from the resource to the player's current crane, its controller,
// model and magnet exists and the controller is active. The pose is the controller's, not that of
// the crane object.
std::optional<CraneView> LookAtCrane() {
    game::Player* player = game::Resource::Instance ? game::Resource::Instance->Player() : nullptr;
    game::Crane* crane = player ? player->currentCrane.Get() : nullptr;
    if (!crane) return std::nullopt;
    game::CraneController* controller = crane->CraneController();
    game::CraneModel* model = crane->CraneModel();
    game::MagnetTrigger* magnet = crane->MagnetTrigger();
    if (!controller || !model || !magnet || !controller->gameObject().activeInHierarchy())
        return std::nullopt;
    CraneView c;
    const engine::Transform& body = controller->transform();
    c.position = body.position();
    c.forward = body.forward();
    c.magnet = magnet->transform().position();
    if (auto* box = controller->gameObject().GetComponent<engine::BoxCollider>()) {
        Vec3 size = box->size();
        // Half the shorter side: a 2 by 4 box gives 1, so the long ends reach beyond this circle.
        // Without a box the default radius stays.
        c.radius = 0.5f * std::min(size.x, size.z);
    }
    // The length of the velocity has no sign, so reversing also reads as a positive speed.
    if (controller->rBody) c.speed = glm::length(controller->rBody->velocity());
    c.load = model->currentWeight;
    // The larger of the two keeps the reservation from falling below the load: 20 activated with
    // 30 hanging gives 30.
    c.reserved = std::max(model->activatedItemWeight, model->currentWeight);
    c.limit = model->maxKgLimit;
    c.inStation = controller->pressTriggered;
    return c;
}

void LookAtJunk(SceneView& view) {
    for (game::CollactableCube* cube : engine::World::Current().FindObjectsOfType<game::CollactableCube>()) {
        // A cube at one of these stages of collection is no longer there to be fetched, so it is
        // left out altogether.
        if (cube->collectProcessIsStarted || cube->collected || cube->grindStarted || cube->preperedToCollect)
            continue;
        Piece p;
        p.position = cube->transform().position();
        p.weight = cube->_weight;
        // A cube that cannot be collected now is still listed, with active false, so it also
        // counts towards the yard's span.
        p.active = !cube->invisibleForCollectors && cube->gameObject().layer() == cube->ActiveJunkLayer;
        p.identifier = cube->_identifier;
        if (auto* collider = cube->gameObject().GetComponent<engine::BoxCollider>())
            p.radius = FootprintRadius(*collider);
        view.pieces.push_back(p);
    }
}

// The drop point is searched for from the shredder's parent downwards, so it may be a sibling of
// the shredder or lie deeper. A shredder without a parent gives no drop point.
std::optional<Vec3> LookAtDropPoint() {
    if (!game::LevelController::Instance) return std::nullopt;
    game::LocationSettings* settings = game::LevelController::Instance->LocationSettings();
    game::Shredder* shredder = settings ? settings->Shredder().Get() : nullptr;
    if (!shredder || !shredder->transform().parent()) return std::nullopt;
    auto* drop =
        shredder->transform().parent()->gameObject().GetComponentInChildren<game::PressDropPoint>(true);
    if (!drop) return std::nullopt;
    return drop->transform().position();
}

void LookAtPad(SceneView& view) {
    game::UpgradeZone* zone = game::Resource::Instance ? game::Resource::Instance->UpgradeZone() : nullptr;
    if (!zone) return;
    view.level = zone->magnetUpgradeIndex;
    // The 1 is added on the left because size() - 1 would wrap round on an empty list. With 5
    // entries, level 3 reads the price of entry 4; at level 4 the test fails and the price stays
    // -1.
    if (size_t(view.level) + 1 < zone->magnetUpgrades.size())
        view.nextPrice = zone->magnetUpgrades[size_t(view.level) + 1].Price();
    // A pad without its trigger volume sells nothing.
    auto* box = zone->gameObject().GetComponent<engine::BoxCollider>();
    // Level and price are already in the view here, so they hold even when no pad is reported.
    // Fewer than two entries leave nothing to buy after the first.
    if (!box || !box->enabled() || zone->magnetUpgrades.size() < 2) return;
    engine::Bounds b = box->bounds();
    view.pad = Vec3{b.center.x, 0.f, b.center.z};
    // The shorter half side, so a square of this half size fits within the bounds: extents of 3
    // and 2 give 2.
    view.padHalfSize = std::min(b.extents.x, b.extents.z);
}

// Compares identity: the button itself must take the touch at that point. If another object lies
// over it and receives the touch instead, the button is not offered.
bool IsReceiver(const engine::GameObject& button, Vec2 screen) {
    const engine::GameObject* at = engine::UISystem::Get().ReceiverAt(screen);
    return at == &button;
}

void LookAtScreens(SceneView& view) {
    game::UIManager* ui = game::UIManager::Instance.Get();
    if (!ui) return;
    view.startPanel = Shown(ui->startPanel.Get());
    view.gameplayPanel = Shown(ui->gameplayPanel.Get());
    view.upgradePanel = Shown(ui->upgradePanel.Get());
    float fade = ui->_fade ? ui->_fade->color().a : 0.f;
    // Here the faintest trace counts, unlike in Shown: a loading panel at 0.05 already covers the
    // yard.
    view.covered = fade > 0.01f || Alpha(ui->sceneLoadingPanel.Get()) > 0.01f;

    game::UpgradePanel* upgrade = ui->upgradePanel.Get();
    game::UpgradeElementUI* element = upgrade ? upgrade->UpgradeElementUI() : nullptr;
    engine::Button* buy = element ? element->btnUpgrade.Get() : nullptr;
    if (view.upgradePanel && buy && buy->interactable()) {
        auto* rect = buy->gameObject().GetComponent<engine::UIRect>();
        // The zero is only a placeholder; the next test looks at rect before the point is used.
        Vec2 centre = rect ? rect->screenRect().center() : Vec2{0.f};
        if (rect && IsReceiver(buy->gameObject(), centre)) view.upgradeButton = centre;
    }

    game::GameplayPanel* gameplay = ui->gameplayPanel.Get();
    // The gameplay pointer needs no null test of its own: view.gameplayPanel is true only if Alpha
    // was given a panel.
    if (view.gameplayPanel && view.dayComplete && gameplay->_nextDayRect) {
        engine::UIRect* rect = gameplay->_nextDayRect.Get();
        Vec2 centre = rect->screenRect().center();
        // Still sliding in while its anchored x has not reached the edge.
        if (rect->anchoredPosition().x <= 0.5f && IsReceiver(rect->gameObject(), centre))
            view.nextDayButton = centre;
    }
}

}  // namespace

SceneView LookAtScene() {
    SceneView view;
    if (game::Resource::Instance) {
        if (auto* input = game::Resource::Instance->InputControl()) view.inputEnabled = input->enabled();
        view.inputCamera = game::Resource::Instance->InputCamera();
    }
    if (game::GameCamera::Instance) view.cameraYaw = game::GameCamera::Instance->GetLocalEularYAngle();
    if (game::GameManager::Instance) view.money = game::GameManager::Instance->Money();
    if (game::LevelController::Instance) {
        view.location = game::LevelController::Instance->currentLocationIndex();
        view.day = game::LevelController::Instance->currentDay();
    }
    view.overallDay = game::LevelController::CurrentLevel();
    // Has to be set before LookAtScreens, which looks for the next-day button only on a finished
    // day.
    view.dayComplete = game::LevelProgress::IsComplete();
    view.crane = LookAtCrane();
    LookAtJunk(view);
    view.dropPoint = LookAtDropPoint();
    LookAtPad(view);
    LookAtScreens(view);
    // Widens the rectangle to take in one point, with world z as its second axis. It starts as the
    // single point (0, 0), which therefore stays inside: pieces at x 4 and 9 span 0 to 9, not 4 to
    // 9.
    auto span = [&view](Vec3 p) {
        view.yardMin = glm::min(view.yardMin, Vec2{p.x, p.z});
        view.yardMax = glm::max(view.yardMax, Vec2{p.x, p.z});
    };
    for (const Piece& p : view.pieces) span(p.position);
    if (view.dropPoint) span(*view.dropPoint);
    if (view.pad) span(*view.pad);
    return view;
}

bool OverInterface(Vec2 screen) {
    return engine::UISystem::Get().ReceiverAt(screen) != nullptr;
}

}  // namespace autoplay
