#pragma once
// The proving ground's content (content/data/proving.json): its uneven ground, the walking driver
// beside a parked crane, the digger with its tile groups and the helicopter.
#include <map>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/pose_player.h"
#include "engine/core/vector.h"
#include "engine/tween/ease.h"

namespace content {

struct Placement {
    engine::Vec3 position{0.f};
    float yaw = 0.f;  // degrees about up
};

struct BoxData {
    engine::Vec3 size{1.f};
    engine::Vec3 center{0.f};
};

struct WalkerData {
    Placement at;
    float speed = 5.f;
    engine::Color skin, shirt, trousers, helmet, boots;
    std::vector<std::string> joints;        // joint names, in the figure's order
    std::map<int, engine::PoseClip> poses;  // by the animator's "value": 0 idle, 1 run
};

struct TileGroupData {
    std::string id;            // the group's key in the save store
    engine::Vec3 origin{0.f};  // the corner of the group with the smallest x and z
    int columns = 1, rows = 1;
    float tileSize = 1.f;
};

struct VehicleLooks {
    engine::Color paint, dark, trim, glass;
};

// What every hand-placed vehicle reads the same way.
struct DrivenVehicleData {
    Placement at;
    float moveSpeed = 0.f, mass = 1.f;
    BoxData collider;
    VehicleLooks looks;  // from its "colors"
};

struct DiggerData : DrivenVehicleData {
    engine::EaseCurve breakCurve;
    std::string digLayer;
    engine::Vec3 digPoint{0.f};
    engine::Color blade;
};

struct HelicopterData : DrivenVehicleData {
    float height = 15.f, rotorSpeed = 100.f, magnetDepth = 1.f;
    float startsAfter = 0.f;
    std::string layer;  // kept off "Default", where its own ground ray would find it
    engine::Color magnet, line, pad;
};

struct ProvingData {
    engine::Color sky, fogColor;
    float fogStart = 0.f, fogEnd = 0.f;
    engine::Vec2 groundSize{1.f};
    float groundThickness = 1.f;
    engine::Color ground, pitWall, pitFloor, riseColor;
    BoxData rise;                 // a block standing on the ground
    engine::Vec3 pitCenter{0.f};  // a hole through the ground
    engine::Vec2 pitSize{1.f};
    float pitDepth = 1.f;
    WalkerData walker;
    int parkedCrane = 0;  // index into cranes.json
    Placement craneAt;
    BoxData selecter;  // centre in world space
    engine::Color selecterColor;
    DiggerData digger;
    std::vector<TileGroupData> tileGroups;
    std::vector<engine::Color> tileColors;
    HelicopterData helicopter;
};

// Reads and checks proving.json; throws ContentError naming the file and field. `craneCount` is the
// number of crane templates the parked crane may pick from.
ProvingData LoadProvingData(const std::string& contentDir, size_t craneCount);
const ProvingData& Proving();
void SetProving(ProvingData data);

}  // namespace content
