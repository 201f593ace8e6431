// The proving ground's scene: flat ground with a rise and a pit for the helicopter, a field of
// diggable tile groups in front of the digger, and the walking driver beside a parked crane.
#include "content/proving/proving_ground.h"

#include "content/base/looks.h"
#include "content/flow/flow_data.h"
#include "content/presentation/presentation_part.h"
#include "content/proving/proving_data.h"
#include "content/proving/proving_looks.h"
#include "content/vehicles/crane_data.h"
#include "content/vehicles/driven_vehicle.h"
#include "content/vehicles/vehicles_part.h"
#include "engine/core/animator.h"
#include "engine/core/pose_player.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "game/common/GameCamera.h"
#include "game/common/Resource.h"
#include "game/input/CarInputHandler.h"
#include "game/input/HumanInputHandler.h"
#include "game/input/InputControl.h"
#include "game/vehicles/Crane.h"
#include "game/vehicles/CraneController.h"
#include "game/vehicles/DiggerController.h"
#include "game/vehicles/DiggingTileGroup.h"
#include "game/vehicles/HelicopterController.h"
#include "game/vehicles/HumanControl.h"
#include "game/vehicles/Player.h"
#include "game/vehicles/ProvingGround.h"
#include "game/vehicles/VehicleSelecter.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

// The pose is set before the caller adds a body or collider, so those start where the data puts
// them. Only yaw comes from the data; pitch and roll are zero.
GameObject* Placed(const std::string& name, const Placement& at) {
    GameObject* obj = engine::CreateObject(name);
    obj->transform().SetPositionAndRotation(at.position, engine::Euler(0.f, at.yaw, 0.f));
    return obj;
}

// A solid block of ground on "Default", where the helicopter's ray finds it.
void Block(const std::string& name, Vec3 center, Vec3 size, const std::shared_ptr<engine::Material>& m) {
    // The collider is a unit cube because the object itself is scaled to the size; giving the size
    // here as well would apply it twice.
    GameObject* obj = MeshObject(name, nullptr, engine::Mesh::Box(), m, center, size);
    obj->AddComponent<engine::BoxCollider>(Vec3{1.f});
}

// The ground is four slabs around the pit, so the pit is a real hole; its floor lies deeper than
// anything looks down.
void BuildGround(const ProvingData& p) {
    auto ground = ColorMaterial(p.ground, "Proving ground");
    float t = p.groundThickness;
    // groundSize and pitSize are flat sizes: their y runs along world z. The ground is centred on
    // the origin, so a groundSize.x of 100 spans -50 to 50.
    float hx = p.groundSize.x * 0.5f, hz = p.groundSize.y * 0.5f;
    // The pit's edges in world space: a centre at x 10 with a size of 4 gives x0 = 8 and x1 = 12.
    // The pit has to lie inside the ground, or a slab below gets a negative size.
    float x0 = p.pitCenter.x - p.pitSize.x * 0.5f, x1 = p.pitCenter.x + p.pitSize.x * 0.5f;
    float z0 = p.pitCenter.z - p.pitSize.y * 0.5f, z1 = p.pitCenter.z + p.pitSize.y * 0.5f;
    auto slab = [&](float ax, float bx, float az, float bz) {
        // Turns edges into a centre and a size. The centre sits half the thickness down, so the
        // top of every slab is at y = 0, the level the other parts of the scene are placed
        // against.
        Block("Ground", {(ax + bx) * 0.5f, -t * 0.5f, (az + bz) * 0.5f}, {bx - ax, t, bz - az}, ground);
    };
    // The first two slabs run the full depth of the ground on either side of the pit; the next two
    // fill only the strip between x0 and x1. That way no slabs overlap and their top faces do not
    // flicker against each other.
    slab(-hx, x0, -hz, hz);
    slab(x1, hx, -hz, hz);
    slab(x0, x1, -hz, z0);
    slab(x0, x1, z1, hz);

    auto wall = ColorMaterial(p.pitWall, "Pit wall");
    float d = p.pitDepth;
    Vec3 c = p.pitCenter;
    // The walls are plain meshes without the collider that Block adds. Each is centred on the
    // pit's edge, so half of its 0.2 thickness shows inside the hole. They hang from y = 0;
    // pitCenter.y is not used.
    for (float side : {-1.f, 1.f}) {
        MeshObject("PitWall", nullptr, engine::Mesh::Box(), wall,
                   {c.x + side * p.pitSize.x * 0.5f, -d * 0.5f, c.z}, {0.2f, d, p.pitSize.y});
        MeshObject("PitWall", nullptr, engine::Mesh::Box(), wall,
                   {c.x, -d * 0.5f, c.z + side * p.pitSize.y * 0.5f}, {p.pitSize.x, d, 0.2f});
    }
    // The floor is one unit thick and sits half a unit below the depth, which puts its top exactly
    // at -d: a depth of 6 gives a centre at -6.5 and a top at -6.
    Block("PitFloor", {c.x, -d - 0.5f, c.z}, {p.pitSize.x, 1.f, p.pitSize.y},
          ColorMaterial(p.pitFloor, "Pit floor"));
    // rise.center is the middle of the block's base, not of its volume, so it is lifted by half
    // the height: with y = 0 and a height of 4 the block spans 0 to 4.
    Block("Rise", p.rise.center + Vec3{0.f, p.rise.size.y * 0.5f, 0.f}, p.rise.size,
          ColorMaterial(p.riseColor, "Rise"));
}

// The camera rig with the game's view offsets.
void BuildCamera(const ProvingData& p) {
    // Takes the view offsets from the flow tuning, which must be loaded before the scene is built.
    // The fog goes into the current render settings, which are shared state and not owned by any
    // object here.
    const FlowTuning& t = Flow().tuning;
    engine::RenderSettings& render = engine::RenderSettings::Current();
    render.fog = true;
    render.fogColor = p.fogColor;
    render.fogStart = p.fogStart;
    render.fogEnd = p.fogEnd;
    GameObject* sun = engine::CreateObject("Sun");
    sun->transform().SetEulerAngles({50.f, 30.f, 0.f});
    sun->AddComponent<engine::Light>();

    GameObject* rig = engine::CreateObject("CameraRig");
    auto* gameCamera = rig->AddComponent<game::GameCamera>();
    GameObject* camObj = engine::CreateObject("Main Camera", &rig->transform());
    // The camera is a child of the rig, so this is a local offset. It starts in the walking view,
    // with the same values GameCamera receives below as its human offset.
    camObj->transform().SetLocalPosition(t.human.position);
    camObj->transform().SetLocalEulerAngles(t.human.rotation);
    auto* camera = camObj->AddComponent<engine::Camera>();
    camera->fieldOfView = t.fieldOfView;
    camera->farClip = 400.f;
    camera->backgroundColor = p.sky;
    gameCamera->_camera = camera;
    gameCamera->_vehicleOffsetPos = t.vehicle.position;
    gameCamera->_vehicleOffsetRot = t.vehicle.rotation;
    gameCamera->_humanOffsetPos = t.human.position;
    gameCamera->_humanOffsetRot = t.human.rotation;
    // Both fog ends get the same distance, so going from one to the other leaves the fog unchanged
    // in this scene.
    gameCamera->_normalFogEnd = p.fogEnd;
    gameCamera->_borderAnimFogEnd = p.fogEnd;
}

// Builds the figure from the feet up: the object's origin is on the ground, and the body,
// animator, pose player and input handler all sit on this one object so they can be wired to each
// other here.
game::HumanControl* BuildWalker(const WalkerData& w) {
    GameObject* obj = Placed("WalkingDriver", w.at);
    auto* body = obj->AddComponent<engine::RigidBody>();
    // It walks by its transform; the body only lets it meet triggers.
    body->SetUseGravity(false);
    body->SetConstraints(engine::kFreezePositionY | engine::kFreezeRotation);
    // Radius 0.3 and height 1.8 with the centre at 0.9, so the capsule's lower end is at the feet
    // and its top at 1.8.
    obj->AddComponent<engine::CapsuleCollider>(0.3f, 1.8f, engine::CapsuleCollider::Axis::Y,
                                               Vec3{0.f, 0.9f, 0.f});
    auto* animator = obj->AddComponent<engine::Animator>();
    auto* poses = obj->AddComponent<engine::PosePlayer>();
    poses->animator = animator;
    // The pose player picks its clip by this animator parameter, so it must be the same one that
    // HumanControl names; the keys of w.poses are that parameter's values.
    poses->parameter = game::HumanControl::VALUE;
    poses->clips = w.poses;
    // The order matters: the clips address joints by position, so BuildWalkerLook has to return
    // them in the order of WalkerData::joints.
    for (engine::Transform* joint : BuildWalkerLook(obj->transform(), w)) poses->joints.emplace_back(joint);
    auto* handler = obj->AddComponent<game::HumanInputHandler>();
    auto* human = obj->AddComponent<game::HumanControl>();
    human->inputHandler = handler;
    human->animator = animator;
    human->rBody = body;
    human->currentSpeed = w.speed;
    // Handler and control point at each other, so both must exist before either link can be
    // completed.
    handler->_humanControl = human;
    return human;
}

// Needs the crane templates to be registered already, since it looks one up by name. parkedCrane
// is cast to size_t and so must not be negative.
game::Crane* BuildParkedCrane(const ProvingData& p) {
    engine::Template crane = engine::Template::Named(CraneTemplateName(size_t(p.parkedCrane)));
    GameObject* obj = crane.Instantiate(p.craneAt.position, engine::Euler(0.f, p.craneAt.yaw, 0.f));
    auto* parked = obj->GetComponent<game::Crane>();

    GameObject* sel = engine::CreateObject("VehicleSelecter");
    sel->transform().SetPosition(p.selecter.center);
    Vec3 s = p.selecter.size;
    // The trigger box is raised by half its height, so selecter.center is the middle of its base:
    // a height of 2 at y = 0 spans 0 to 2. The sel object is not scaled, so the collider takes the
    // real size.
    sel->AddComponent<engine::BoxCollider>(s, Vec3{0.f, s.y * 0.5f, 0.f}, true);
    sel->AddComponent<game::VehicleSelecter>()->vehicle = parked;
    // The mark is 0.04 thick and centred at 0.02, so it lies on the base of the trigger and shows
    // its exact footprint.
    MeshObject("Mark", &sel->transform(), engine::Mesh::Box(), ColorMaterial(p.selecterColor, "Selecter"),
               {0.f, 0.02f, 0.f}, {s.x, 0.04f, s.z});
    return parked;
}

void BuildTileGroups(const ProvingData& p) {
    std::vector<std::shared_ptr<engine::Material>> soil;
    // One material per colour, shared by all groups, instead of one per tile. The list may not be
    // empty once a group has tiles, because its size is the divisor when a tile picks its colour.
    for (size_t i = 0; i < p.tileColors.size(); ++i)
        soil.push_back(ColorMaterial(p.tileColors[i], "Soil " + std::to_string(i)));
    int layer = engine::Layers::NameToLayer(p.digger.digLayer);
    for (const TileGroupData& g : p.tileGroups) {
        GameObject* obj = engine::CreateObject("TileGroup " + g.id);
        obj->transform().SetPosition(g.origin);
        auto* group = obj->AddComponent<game::DiggingTileGroup>();
        // This is the key the group is saved under, so two groups must not share an id, and
        // changing one loses touch with what was stored under it.
        group->GroupID = g.id;
        float s = g.tileSize;
        // A mound of one unit: half stands above the ground, and it is gone once sunk a whole unit.
        for (int r = 0; r < g.rows; ++r)
            for (int c = 0; c < g.columns; ++c) {
                GameObject* tile = engine::CreateObject("Tile", &obj->transform());
                tile->SetLayer(layer);
                // The half step places the tile's centre, since origin is the group's corner: with
                // a tile size of 1.5, column 2 is centred at x = 3.75.
                tile->transform().SetLocalPosition({(float(c) + 0.5f) * s, 0.f, (float(r) + 0.5f) * s});
                tile->AddComponent<engine::BoxCollider>(Vec3{s, 1.f, s});
                // Spreads the colours in a fixed pattern, the same on every run. With four colours
                // row 0 goes 0, 3, 2, 1 and row 1 goes 3, 2, 1, 0, so neighbours differ; with
                // three colours the column term drops out and each row has one colour.
                auto& m = soil[size_t(r * 7 + c * 3) % soil.size()];
                // The mesh is 6 % narrower than the tile to leave a visible seam, while the
                // collider keeps the full width so the field has no gaps.
                MeshObject("Soil", &tile->transform(), engine::Mesh::Box(), m, Vec3{0.f},
                           {s * 0.94f, 1.f, s * 0.94f});
                group->tiles.emplace_back(tile->AddComponent<game::DiggingTile>());
            }
    }
}

game::DiggerController* BuildDigger(const DiggerData& d, game::InputControl* input) {
    GameObject* obj = Placed("Digger", d.at);
    // The height is frozen along with the rotation, so the digger stays at the y it was placed at.
    auto* body = AddVehicleBody(obj, d.mass, d.collider.size, d.collider.center,
                                engine::kFreezePositionY | engine::kFreezeRotation);
    auto* digger = AddVehicleController<game::DiggerController>(obj, body, d.moveSpeed);
    DiggerLook look = BuildDiggerLook(obj->transform(), d);
    digger->input = input;
    digger->child = look.child;
    digger->digPoint = look.digPoint;
    digger->breakCurve = d.breakCurve;
    // A mask with one bit, not the layer's index. It is made from the same digLayer that
    // BuildTileGroups gives the tiles, so the two have to keep using one field.
    digger->layerMaskDig = engine::Layers::Bit(engine::Layers::NameToLayer(d.digLayer));
    return digger;
}

game::HelicopterController* BuildHelicopter(const HelicopterData& d, game::InputControl* input) {
    // The pad has no parent and stays behind when the helicopter leaves. It takes only x and z
    // from the start position and lies at ground level whatever height the helicopter starts at.
    Vec3 pad{d.at.position.x, 0.02f, d.at.position.z};
    MeshObject("HeliPad", nullptr, engine::Mesh::Cylinder(), ColorMaterial(d.pad, "Heli pad"), pad,
               {6.f, 0.04f, 6.f});
    GameObject* obj = Placed("Helicopter", d.at);
    obj->SetLayer(engine::Layers::NameToLayer(d.layer));
    // Unlike the digger, only the rotation is frozen: the height must stay free for flying. The
    // visible tilt belongs to the child node instead.
    auto* body = AddVehicleBody(obj, d.mass, d.collider.size, d.collider.center, engine::kFreezeRotation);
    auto* heli = AddVehicleController<game::HelicopterController>(obj, body, d.moveSpeed);
    HelicopterLook look = BuildHelicopterLook(obj->transform(), d);
    heli->height = d.height;
    heli->rotorSpeed = d.rotorSpeed;
    heli->input = input;
    heli->child = look.child;
    heli->holder = look.holder;
    heli->magnetTrans = look.magnet;
    heli->maxHeightPoint = look.maxHeightPoint;
    heli->rotorBig = look.rotorBig;
    heli->rotorSmall = look.rotorSmall;
    GameObject* lineObj = engine::CreateObject("MagnetLine", &obj->transform());
    auto* line = lineObj->AddComponent<engine::LineRenderer>();
    line->SetWidth(0.06f);
    line->SetColor(d.line);
    // The points are world positions. Holder and magnet coincide when built, so the line starts
    // with no length.
    line->SetPositions({look.holder->position(), look.magnet->position()});
    heli->magnetLine = line;
    return heli;
}

void BuildProvingScene() {
    const ProvingData& p = Proving();
    BuildCamera(p);

    GameObject* inputObj = engine::CreateObject("InputControl");
    auto* input = inputObj->AddComponent<game::InputControl>();
    GameObject* playerObj = engine::CreateObject("Player");
    auto* player = playerObj->AddComponent<game::Player>();
    // These are pointers into the loaded crane data, not copies, so that data must stay in place
    // for as long as the player exists.
    player->_magnetUpgrade = &Cranes().startMagnet;
    player->_craneUpgrade = &Cranes().startCrane;
    GameObject* resourceObj = engine::CreateObject("Resource");
    auto* resource = resourceObj->AddComponent<game::Resource>();
    resource->inputControl = input;
    resource->inputCamera = BuildInputCamera();
    resource->player = player;
    resource->greenMaterial = ColorMaterial(Color::Hex(0x3fb950), "Green");
    resource->orangeMaterial = ColorMaterial(Color::Hex(0xf0883e), "Orange");
    resource->redMaterial = ColorMaterial(Color::Hex(0xe5484d), "Red");
    UseCraneEffects(*resource);

    BuildGround(p);
    BuildTileGroups(p);
    game::HumanControl* walker = BuildWalker(p.walker);
    player->humanControl = walker;
    game::Crane* crane = BuildParkedCrane(p);
    game::DiggerController* digger = BuildDigger(p.digger, input);
    game::HelicopterController* heli = BuildHelicopter(p.helicopter, input);

    auto* ground = engine::CreateObject("ProvingGround")->AddComponent<game::ProvingGround>();
    ground->input = input;
    ground->humanControl = walker;
    // Pairs each input handler with the transform that goes with it. For the crane that is its
    // controller's transform, not the root of the template.
    ground->drivers = {
        {engine::Handle<game::InputHandler>(walker->inputHandler.Get()), &walker->transform()},
        {engine::Handle<game::InputHandler>(crane->InputHandler()), &crane->CraneController()->transform()},
        {engine::Handle<game::InputHandler>(digger->inputHandler.Get()), &digger->transform()},
        {engine::Handle<game::InputHandler>(heli->inputHandler.Get()), &heli->transform()},
    };
    // A delay above zero switches the helicopter off and leaves it to ProvingGround to start
    // later; with zero it is simply enabled from the beginning.
    if (p.helicopter.startsAfter > 0.f) {
        heli->SetEnabled(false);
        ground->lateStarts.push_back({engine::Handle<engine::Component>(heli), p.helicopter.startsAfter});
    }

    // No HUD here, only a canvas for the frame-rate readout, scaled as the game's.
    GameObject* canvasObj = engine::CreateObject("Canvas");
    auto* canvas = canvasObj->AddComponent<engine::Canvas>();
    canvas->SetReferenceResolution(Flow().tuning.referenceResolution, Flow().tuning.matchWidthOrHeight);
    canvasObj->AddComponent<engine::UIRect>();
    BuildFrameRateWatch(canvasObj);
}

}  // namespace

ContentPart ProvingPart() {
    ContentPart part;
    part.name = "proving";
    part.load = [](const BootSettings& settings) {
        // The crane count bounds the parkedCrane index, so this part has to load after the cranes.
        SetProving(LoadProvingData(settings.contentDir, Cranes().cranes.size()));
    };
    return part;
}

void BuildProvingGround() {
    // The scope stays open until the whole scene is built, so it covers every object created and
    // every link set between them.
    engine::BuildScope scope;
    BuildProvingScene();
}

}  // namespace content
