// A location's shredder station: the unloading zone, the drop point over the press mouth, the press
// collector's box, the shredder with its blades, press head, walls and conveyor, the scrap path and
// the product collectors at the end of the products' slide.
#include "content/base/looks.h"
#include "content/production/production_looks.h"
#include "content/production/production_part.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"
#include "game/collection/CollactableCube.h"
#include "game/common/PhysicsLayers.h"
#include "game/production/DropMarker.h"
#include "game/production/FinalProductCollector.h"
#include "game/production/GrindTrigger.h"
#include "game/production/PressCollector.h"
#include "game/production/PressDropPoint.h"
#include "game/production/Shredder.h"
#include "game/production/ShredderZone.h"
#include "game/progression/LocationSettings.h"

namespace content {

using engine::GameObject;
using engine::Vec3;

namespace {

// Station layout in its own frame: the press at the origin, its mouth open towards -z, the belt runs
// along +x. The crane may come from any side: the zone reaches round the machine on every side, less
// far behind it, where the yard soon ends; its node stays on the press, whose way the crane's upper
// body turns inside it.
constexpr Vec3 kZoneCenter{0.f, 2.f, -1.55f};
constexpr Vec3 kZoneSize{11.f, 4.f, 11.9f};
// From just above the base up past the press head, and a little beyond the machine on every side, so
// that a magnet swung over the press from wherever the crane stands touches it. The magnets hang about
// a metre above the ground.
constexpr Vec3 kDropPointCenter{0.f, 2.7f, -0.3f};
constexpr Vec3 kDropPointSize{3.6f, 4.2f, 3.6f};
// What the crane's body meets: the machine (base, hopper, press posts) and the belt on its legs.
struct SolidBox {
    const char* name;
    Vec3 center, size;
};
constexpr SolidBox kSolids[] = {
    {"MachineSolid", {0.f, 1.5f, 0.f}, {2.6f, 3.f, 2.6f}},
    {"BeltSolid", {4.2f, 0.45f, 0.f}, {5.6f, 0.9f, 1.4f}},
};
constexpr Vec3 kPressBoxCenter{0.f, 1.6f, 0.f};
constexpr Vec3 kPressBoxSize{1.8f, 0.6f, 1.8f};
constexpr float kPressUp = 4.2f, kPressDown = 2.4f;
constexpr Vec3 kBeltCenter{4.2f, 0.6f, 0.f};
constexpr Vec3 kBeltSize{5.6f, 0.2f, 1.4f};
constexpr Vec3 kScrapGenPoint{1.2f, 1.4f, 0.f};
constexpr Vec3 kPath[] = {{1.8f, 1.f, 0.f}, {6.6f, 1.f, 0.f}, {7.4f, 0.6f, 0.f}, {8.2f, 0.4f, 0.f}};
// Products slide up to 2 forward and 4 right of path point 3 (world axes); the collector spans it.
constexpr Vec3 kCollectorOffset{2.f, 0.4f, 2.f};
constexpr Vec3 kCollectorSize{5.6f, 2.f, 1.6f};

GameObject* Block(const char* name, engine::Transform* parent, const std::shared_ptr<engine::Material>& m,
                  Vec3 position, Vec3 size) {
    return MeshObject(name, parent, engine::Mesh::Box(), m, position, size);
}

GameObject* Volume(const char* name, engine::Transform* parent, int layer, Vec3 center, Vec3 size,
                   bool trigger, engine::BoxCollider** out) {
    GameObject* obj = engine::CreateObject(name, parent);
    obj->SetLayer(layer);
    obj->transform().SetLocalPosition(center);
    *out = obj->AddComponent<engine::BoxCollider>(size, Vec3{0.f}, trigger);
    return obj;
}

engine::ParticleSystem* ShredDust(engine::Transform* parent) {
    GameObject* obj = engine::CreateObject("ShredParticles", parent);
    obj->transform().SetLocalPosition({0.f, 1.f, 0.f});
    obj->transform().SetLocalEulerAngles({-90.f, 0.f, 0.f});
    engine::ParticleSettings s;
    s.playOnEnable = false;
    s.emissionRate = 30.f;
    s.lifetime = {0.5f, 1.f};
    s.speed = {1.5f, 3.f};
    s.size = {0.06f, 0.14f};
    s.colorA = engine::Color::Hex(0x9aa0a6);
    s.colorB = engine::Color::Hex(0xf2b134);
    s.gravity = 0.8f;
    s.coneAngle = 30.f;
    s.particleShape = engine::ParticleShape::Cube;
    return obj->AddComponent<engine::ParticleSystem>(s);
}

// Machine body: hopper walls around the press mouth, legs, and the static boxes the crane meets.
void MachineBody(engine::Transform* at, const ProductionLooks& looks) {
    Block("HopperBack", at, looks.station, {0.f, 1.4f, 1.1f}, {2.6f, 2.8f, 0.3f});
    Block("HopperLeft", at, looks.station, {-1.15f, 1.2f, 0.f}, {0.3f, 2.4f, 2.4f});
    Block("HopperRight", at, looks.station, {1.15f, 1.2f, 0.f}, {0.3f, 2.4f, 2.4f});
    Block("Base", at, looks.stationDark, {0.f, 0.3f, 0.f}, {2.6f, 0.6f, 2.6f});
    Block("PressFrame", at, looks.stationDark, {0.f, 4.9f, 1.f}, {2.4f, 0.3f, 0.4f});
    for (float x : {-1.1f, 1.1f})
        Block("PressPost", at, looks.stationDark, {x, 3.f, 1.f}, {0.2f, 3.8f, 0.3f});

    // Static boxes on the crane's layer, as the yard's edges are: the crane stops at them and slides.
    for (const SolidBox& solid : kSolids) {
        engine::BoxCollider* box = nullptr;
        Volume(solid.name, at, game::layers::Default, solid.center, solid.size, false, &box);
    }
}

// The shredder with its blades, press head and the walls that hold junk in the mouth.
game::Shredder* ShredderMachine(engine::Transform* at, const ProductionData& data,
                                const ProductionLooks& looks, const StationPlacement& placement) {
    auto* shredderObj = engine::CreateObject("Shredder", at);
    auto* shredder = shredderObj->AddComponent<game::Shredder>();
    shredder->scrapContainerDelay = data.scrapContainerDelay;
    shredder->scrapContainerPrefab = engine::Template::Named(production_templates::ScrapContainer);
    shredder->pressUpPos = placement.position.y + kPressUp;
    shredder->pressDownPos = placement.position.y + kPressDown;

    GameObject* bladeLeft = MeshObject("BladeLeft", at, engine::Mesh::Box(), looks.blade, {-0.45f, 1.2f, 0.f},
                                       {0.5f, 0.5f, 0.5f});
    GameObject* bladeRight = MeshObject("BladeRight", at, engine::Mesh::Box(), looks.blade,
                                        {0.45f, 1.2f, 0.f}, {0.5f, 0.5f, 0.5f});
    shredder->bladeLeft = &bladeLeft->transform();
    shredder->bladeRight = &bladeRight->transform();

    GameObject* press = Block("PressHead", at, looks.stationDark, {0.f, kPressUp, 0.f}, {1.7f, 0.4f, 1.7f});
    shredder->pressTransform = &press->transform();

    for (Vec3 p : {Vec3{0.f, 1.5f, -1.5f}, Vec3{-1.6f, 1.5f, 0.f}, Vec3{1.6f, 1.5f, 0.f}}) {
        engine::BoxCollider* wall = nullptr;
        Volume("Wall", at, game::layers::Default, p,
               p.z != 0.f ? Vec3{3.4f, 3.f, 0.3f} : Vec3{0.3f, 3.f, 3.4f}, false, &wall);
        shredder->walls.push_back(wall);
    }
    return shredder;
}

// The belt scrap rides on, with its scrolling striped texture, then the path scrap follows and the
// shredding dust.
void ScrapLine(engine::Transform* at, game::Shredder* shredder, const ProductionData& data,
               const ProductionLooks& looks, const std::string& scene) {
    auto belt = engine::Material::Create(engine::Color::White(), StripeTexture(data.Material("conveyor")),
                                         scene + " belt");
    belt->SetTextureScale({1.f, 6.f});
    shredder->conveyorMaterial = belt;
    // Laid lengthwise along its texture's v, which is the way the offset scrolls.
    GameObject* beltObj = MeshObject("Conveyor", at, engine::Mesh::Box(), belt, kBeltCenter,
                                     {kBeltSize.z, kBeltSize.y, kBeltSize.x}, {0.f, 90.f, 0.f});
    beltObj->SetLayer(game::layers::ScrapLine);
    beltObj->AddComponent<engine::BoxCollider>(Vec3{1.f});
    for (float x : {kBeltCenter.x - 2.4f, kBeltCenter.x + 2.4f})
        Block("BeltLeg", at, looks.stationDark, {x, 0.25f, 0.f}, {0.2f, 0.5f, 1.2f});

    GameObject* gen = engine::CreateObject("ScrapGenPoint", at);
    gen->transform().SetLocalPosition(kScrapGenPoint);
    shredder->scrapGenPoint = &gen->transform();
    for (size_t i = 0; i < 4; ++i) {
        GameObject* point = engine::CreateObject("ScrapPath" + std::to_string(i), at);
        point->transform().SetLocalPosition(kPath[i]);
        shredder->scrapPath.emplace_back(&point->transform());
    }
    shredder->particles = ShredDust(at);
}

// The press collector, the grind trigger and the drop point over the press mouth with its marker.
game::PressDropPoint* DropPoint(engine::Transform* at, game::Shredder* shredder, const ProductionData& data) {
    engine::BoxCollider* pressBox = nullptr;
    GameObject* pressObj = Volume("PressCollector", at, game::layers::NoCollision, kPressBoxCenter,
                                  kPressBoxSize, true, &pressBox);
    auto* pressCollector = pressObj->AddComponent<game::PressCollector>();
    pressCollector->shredder = shredder;
    pressCollector->_collider = pressBox;

    auto* grind = engine::CreateObject("GrindTrigger", at)->AddComponent<game::GrindTrigger>();

    engine::BoxCollider* dropBox = nullptr;
    GameObject* dropObj =
        Volume("PressDropPoint", at, game::layers::Station, kDropPointCenter, kDropPointSize, true, &dropBox);
    auto* drop = dropObj->AddComponent<game::PressDropPoint>();
    drop->shredder = shredder;
    drop->_collider = dropBox;
    drop->grindTrigger = grind;
    drop->pressCollector = pressCollector;
    drop->dropMarker = BuildDropMarker(at, data.dropMarker);
    return drop;
}

// Where the crane unloads: the zone round the machine.
void UnloadingZone(engine::Transform* at, game::Shredder* shredder, game::PressDropPoint* drop) {
    GameObject* zoneObj = engine::CreateObject("ShredderZone", at);
    zoneObj->SetLayer(game::layers::Station);
    zoneObj->transform().SetLocalPosition({0.f, kZoneCenter.y, 0.f});
    zoneObj->AddComponent<engine::BoxCollider>(kZoneSize, Vec3{kZoneCenter.x, 0.f, kZoneCenter.z}, true);
    auto* zone = zoneObj->AddComponent<game::ShredderZone>();
    zone->shredder = shredder;
    zone->pressDropPoint = drop;
}

// Products appear without rotation, so their slide runs along world axes: the collector is laid out
// in world axes from path point 3, whatever the station's turn.
void ProductCollector(engine::Transform* at) {
    engine::BoxCollider* collectorBox = nullptr;
    GameObject* collector = Volume("FinalProductCollector", at, game::layers::ProductCollector, Vec3{0.f},
                                   kCollectorSize, true, &collectorBox);
    collector->transform().SetPositionAndRotation(at->TransformPoint(kPath[3]) + kCollectorOffset,
                                                  engine::kIdentity);
    collector->AddComponent<game::FinalProductCollector>();
}

// The developer key's test piece: never in the yard, so it counts into no day.
void TestPiece(engine::Transform* at, const ProductionData& data, game::Shredder* shredder) {
    const JunkType& testType = data.junkTypes.at(data.testPieceType);
    GameObject* test = engine::CreateObject("TestJunk", at);
    test->SetActive(false);
    auto* coll = test->AddComponent<game::CollactableCube>();
    coll->id = testType.type;
    coll->_weight = data.testPieceWeight;
    coll->scrapColorCoords = testType.scrap;
    shredder->coll = coll;
}

}  // namespace

void BuildShredderStation(LocationSceneBuild& build) {
    const ProductionData& data = Production();
    const ProductionLooks& looks = Looks();
    StationPlacement placement;
    if (auto it = data.stations.find(build.location->key); it != data.stations.end()) placement = it->second;

    GameObject* root = engine::CreateObject("ShredderStation", &build.root->transform());
    root->transform().SetLocalPosition(placement.position);
    root->transform().SetLocalEulerAngles({0.f, placement.yaw, 0.f});
    engine::Transform* at = &root->transform();

    MachineBody(at, looks);
    game::Shredder* shredder = ShredderMachine(at, data, looks, placement);
    ScrapLine(at, shredder, data, looks, build.location->scene);
    game::PressDropPoint* drop = DropPoint(at, shredder, data);
    UnloadingZone(at, shredder, drop);
    ProductCollector(at);
    TestPiece(at, data, shredder);

    build.settings->_shredder = shredder;
}

}  // namespace content
