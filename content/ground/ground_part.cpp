/*
 * Gets the ground content ready at load time and places it when a location is built. Loading needs
 * the flow data, since it walks the flow's locations: it reads the ground files, publishes them,
 * then makes materials and templates for the locations. BuildGround later looks both up by
 * location key and adds the tiles, markers and curved rows to a scene whose root, settings and
 * ground object must already exist, as the flow's location builder leaves them.
 */
#include "content/ground/ground_part.h"

#include <map>

#include "content/base/looks.h"
#include "content/flow/flow_data.h"
#include "content/ground/ground_data.h"
#include "content/ground/ground_looks.h"
#include "engine/core/curve.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/common/PhysicsLayers.h"
#include "game/ground/CurvedItems.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundTile.h"
#include "game/ground/UnlockedIndicator.h"
#include "game/progression/LocationSettings.h"

namespace content {

using engine::GameObject;
using engine::Vec3;

namespace {

// The result of one location's load, kept so that repeated scene builds reuse the same materials
// and template names.
struct LocationLooks {
    GroundMaterials materials;
    GroundTemplateNames names;
};

std::map<std::string, LocationLooks>& Looks() {
    static std::map<std::string, LocationLooks> looks;
    return looks;
}

// The names must be registered already; the order is kept.
std::vector<engine::Template> Templates(const std::vector<std::string>& names) {
    std::vector<engine::Template> out;
    for (const std::string& n : names) out.push_back(engine::Template::Named(n));
    return out;
}

// `initial` is the material the surface starts with. The tile component receives its renderers,
// collider and edge-piece templates here, but no edge piece is placed yet.
void BuildTile(const GroundTileData& t, float size, engine::Transform* parent, const LocationLooks& looks,
               const std::shared_ptr<engine::Material>& initial) {
    GameObject* obj = engine::CreateObject("Tile", parent);
    obj->SetLayer(game::layers::GroundTile);
    obj->transform().SetLocalPosition({t.x, 0.f, t.z});
    auto* tile = obj->AddComponent<game::GroundTile>();
    tile->_day = t.day;
    tile->defaultTile = t.isDefault;
    // A little over a tile, so the neighbour query reaches the eight tiles around and no further.
    tile->_collider = obj->AddComponent<engine::BoxCollider>(Vec3{size * 1.1f, 0.2f, size * 1.1f},
                                                             Vec3{0.f, -0.1f, 0.f}, true);
    // A slab 0.1 thick centred at -0.05, so its upper face lies exactly at y = 0, the level the
    // edge pieces stand on.
    GameObject* surface = MeshObject("Surface", &obj->transform(), engine::Mesh::Box(), initial,
                                     {0.f, -0.05f, 0.f}, {size, 0.1f, size});
    tile->_meshRenderers = {surface->GetComponent<engine::MeshRenderer>()};
    // Nothing lies below the floor to take its shadow.
    surface->GetComponent<engine::MeshRenderer>()->castShadows = false;
    // Covers 84 percent of the tile's width and fills y 0.01 to 0.03, clear of the surface so the
    // two faces do not flicker.
    GameObject* marker = MeshObject("Marker", &obj->transform(), engine::Mesh::Box(), looks.materials.marker,
                                    {0.f, 0.02f, 0.f}, {size * 0.84f, 0.02f, size * 0.84f});
    auto* markerMesh = marker->GetComponent<engine::MeshRenderer>();
    markerMesh->castShadows = false;
    // Disables the renderer alone and not the object; the tile holds the pointer, so it can show
    // the marker later.
    markerMesh->SetEnabled(false);
    tile->_indicatorMesh = markerMesh;
    tile->_bigBorderPrefab = engine::Template::Named(looks.names.bigBorder);
    tile->_smallBorderPrefab = engine::Template::Named(looks.names.smallBorder);
    tile->_borderColumnPrefab = engine::Template::Named(looks.names.column);
    tile->_fencePrefabs = Templates(looks.names.fences);
}

game::UnlockedIndicator* BuildIndicator(const UnlockedIndicatorData& d, engine::Transform* parent,
                                        const GroundMaterials& m) {
    GameObject* obj = engine::CreateObject("UnlockedIndicator_" + std::to_string(d.day), parent);
    obj->transform().SetLocalPosition(d.position);
    // An arrow pointing down at the new ground, under a plus sign.
    MeshObject("Arrow", &obj->transform(), engine::Mesh::Cone(), m.marker, {0.f, 0.f, 0.f},
               {1.2f, 1.4f, 1.2f}, {180.f, 0.f, 0.f});
    // Two crossed bars with the same centre form the plus: one is wide and low, the other narrow
    // and high.
    MeshObject("Bar", &obj->transform(), engine::Mesh::Box(), m.marker, {0.f, 1.8f, 0.f}, {1.6f, 0.4f, 0.2f});
    MeshObject("Bar", &obj->transform(), engine::Mesh::Box(), m.marker, {0.f, 1.8f, 0.f}, {0.4f, 1.6f, 0.2f});
    auto* indicator = obj->AddComponent<game::UnlockedIndicator>();
    indicator->_day = d.day;
    // Starts hidden, after the component has its day.
    obj->SetActive(false);
    return indicator;
}

void BuildRow(const CurvedRowData& row, engine::Transform* parent, const GroundMaterials& m, int index) {
    GameObject* obj = engine::CreateObject("CurvedRow_" + std::to_string(index), parent);
    // The curve and the items component share one object, and the prop is built as its child to
    // serve as the item to repeat. The count may be 0, which the loader accepts.
    obj->AddComponent<engine::Curve>(row.points, row.closed);
    GameObject* item = BuildProp(row.item, &obj->transform(), m);
    auto* items = obj->AddComponent<game::CurvedItems>();
    items->itemTemplate = item;
    items->itemCount = row.count;
}

// How far from the yard's middle the camera goes, the look-around's start points included.
constexpr float kYardReach = 100.f;

// The lookups use at(), so a location key that was not loaded throws instead of building an empty
// yard.
void BuildGround(LocationSceneBuild& build) {
    const LocationData& loc = *build.location;
    const GroundData& data = Ground().at(loc.key);
    const LocationLooks& looks = Looks().at(loc.key);
    const game::LocationEnvironmentData& env = build.settings->_environmentData;
    engine::Transform* ground = &build.ground->transform();
    auto* controller = build.ground->GetComponent<game::GroundController>();

    game::LocationEnvironmentData& dress = build.settings->_environmentData;
    dress._environmentDecors = Templates(looks.names.scenery);
    dress._underConstructionDecors = Templates(looks.names.construction);

    // Wider than the camera sees from anywhere near the yard: its edge lies past the far clip, so
    // fogged ground reaches the horizon wherever the look-around turns.
    const float surroundings = 2.f * (Flow().tuning.farClip + kYardReach);
    // Its upper face is at -0.11, just under the tiles' undersides at -0.1, so the two never share
    // a plane.
    MeshObject("Surroundings", ground, engine::Mesh::Box(), env._groundMaterialEnvironment,
               {0.f, -0.16f, 0.f}, {surroundings, 0.1f, surroundings})
        ->GetComponent<engine::MeshRenderer>()
        ->castShadows = false;
    for (const GroundTileData& t : data.tiles)
        BuildTile(t, data.tileSize, ground, looks, env._groundMaterialEnvironment);
    for (const UnlockedIndicatorData& d : data.indicators)
        controller->_unlockedIndicators.emplace_back(BuildIndicator(d, ground, looks.materials));
    // Rows hang under the location's root, not under the ground object like the tiles and markers.
    for (size_t i = 0; i < data.rows.size(); ++i)
        BuildRow(data.rows[i], &build.root->transform(), looks.materials, int(i));
}

}  // namespace

ContentPart GroundPart() {
    ContentPart part;
    part.name = "ground";
    part.load = [](const BootSettings& settings) {
        std::map<std::string, GroundData> all;
        // Gathered in a local map first: if one file throws, SetGround is not reached and the
        // previous data and looks stay in use.
        for (const LocationData& loc : Flow().locations)
            all.emplace(loc.key, LoadGroundData(settings.contentDir, loc.key));
        SetGround(std::move(all));
        // A reload makes the looks anew; emplace would keep an old entry, so the map has to be
        // empty first.
        Looks().clear();
        for (const LocationData& loc : Flow().locations) {
            const GroundData& data = Ground().at(loc.key);
            LocationLooks looks;
            looks.materials = MakeGroundMaterials(loc.scene, data.looks);
            looks.names = RegisterGroundTemplates(loc.scene, data, looks.materials);
            Looks().emplace(loc.key, std::move(looks));
        }
    };
    part.buildLocation = BuildGround;
    return part;
}

}  // namespace content
