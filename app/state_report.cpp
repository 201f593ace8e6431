/*
 * Builds the report from the live world, the content tables and the saved prefs. DescribeState
 * starts with nulls and fills in what it finds: Crane follows the player to the crane's body, and
 * Pieces walks the cubes of the current world. Delivered pieces have two sources: DeliveredOfDay
 * reads saved keys, and Pieces adds untracked ones on their way into the press.
 */
#include "app/state_report.h"

#include <nlohmann/json.hpp>
#include <string>

#include "content/flow/flow_data.h"
#include "content/production/production_data.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/platform/prefs.h"
#include "game/collection/CollactableCube.h"
#include "game/collection/OpenGround.h"
#include "game/common/Resource.h"
#include "game/progression/GameManager.h"
#include "game/progression/LevelController.h"
#include "game/progression/LocationSettings.h"
#include "game/vehicles/Crane.h"
#include "game/vehicles/CraneController.h"
#include "game/vehicles/Player.h"

namespace app {

namespace {
using nlohmann::json;

json Triple(engine::Vec3 v) {
    return json::array({v.x, v.y, v.z});
}

// Each link of the chain may be missing; the first null ends it, and nullptr becomes JSON null.
json Crane() {
    game::Player* player = game::Resource::Instance ? game::Resource::Instance->Player() : nullptr;
    game::Crane* crane = player ? player->currentCrane.Get() : nullptr;
    game::CraneController* body = crane ? crane->CraneController() : nullptr;
    if (!body) return nullptr;
    const engine::Transform& t = body->transform();
    return {{"position", Triple(t.position())}, {"forward", Triple(t.forward())}, {"up", Triple(t.up())}};
}

// Delivered pieces are gone from the yard; their saved "gone" keys still count them.
int DeliveredOfDay(int location, int day) {
    const auto& locations = content::Flow().locations;
    // Days run from 0 to 2 here, so day 3 or a location past the list gives 0 instead of reading
    // past the end.
    if (location < 0 || size_t(location) >= locations.size() || day < 0 || day >= 3) return 0;
    auto it = content::Production().junk.find(locations[size_t(location)].key);
    if (it == content::Production().junk.end()) return 0;
    int n = 0;
    // Identifier 0 means no saved key, so such a piece is skipped; the others count when their key
    // holds 1.
    for (const content::JunkPiece& piece : it->second[size_t(day)])
        if (piece.identifier != 0 && engine::Prefs::GetInt(std::to_string(piece.identifier), 0) == 1) ++n;
    return n;
}

json Pieces(int location, int day) {
    int active = 0, passive = 0, onMagnet = 0, delivered = DeliveredOfDay(location, day), outside = 0;
    game::GroundController* ground = nullptr;
    if (game::LevelController::Instance)
        if (game::LocationSettings* settings = game::LevelController::Instance->LocationSettings())
            ground = settings->GroundController();
    // Only the current day's junk is active in the world, with what hangs on the magnet or sits in
    // the press.
    for (game::CollactableCube* cube : engine::World::Current().FindObjectsOfType<game::CollactableCube>()) {
        // A piece being collected is handled here alone: `continue` keeps it out of active,
        // passive and outside. A tracked one already dropped adds nothing, since its saved key is
        // what counts it.
        if (cube->collectProcessIsStarted || cube->preperedToCollect || cube->grindStarted) {
            // Into the press: an untracked piece has no key to count it by.
            bool dropped =
                cube->grindStarted || (cube->collectProcessIsStarted && cube->invisibleForCollectors);
            if (!dropped)
                ++onMagnet;
            else if (cube->_identifier == 0)
                ++delivered;
            continue;
        }
        if (cube->invisibleForCollectors || cube->gameObject().layer() != cube->ActiveJunkLayer)
            ++passive;
        else
            ++active;
        // Counted on top of active or passive: 5 active, 2 passive and 1 outside are 7 pieces, not
        // 8. Without a ground or a box collider the test is skipped.
        auto* box = cube->gameObject().GetComponent<engine::BoxCollider>();
        if (ground && box && !game::OpenGround(*ground).Holds(game::PieceBox::Of(*box))) ++outside;
    }
    return {{"active", active},
            {"passive", passive},
            {"onMagnet", onMagnet},
            {"delivered", delivered},
            {"outsideOpenGround", outside}};
}
}  // namespace

std::string DescribeState() {
    json state = {
        {"location", nullptr}, {"day", nullptr}, {"money", nullptr}, {"crane", Crane()}, {"pieces", nullptr}};
    if (game::GameManager::Instance) state["money"] = game::GameManager::Instance->Money();
    if (game::LevelController* level = game::LevelController::Instance.Get()) {
        // Indexes start at 0: the first location and day print as 1, while Pieces takes the raw
        // indexes.
        state["location"] = level->currentLocationIndex() + 1;
        state["day"] = level->currentDay() + 1;
        state["pieces"] = Pieces(level->currentLocationIndex(), level->currentDay());
    }
    return state.dump() + "\n";
}

}  // namespace app
