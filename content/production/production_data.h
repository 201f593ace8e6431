#pragma once
// Authored records of the production line and the yard's junk: which physics layers meet, the shredder's
// tuning, product kinds, looks, the shredder station of every location and the junk of every day. Loaded and
// checked once at boot.
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/flow/flow_data.h"
#include "engine/core/color.h"
#include "engine/core/vector.h"

namespace content {

struct JunkType {
    int type = 0;
    std::string name;
    std::string shape;  // "can", "bucket", "tyre", "crate", "barrel", "fridge", "engine", "car"
    engine::Color color;
    float size = 1.f;
    std::vector<engine::Vec2> scrap;  // palette cells, 1..10
    Gradient icon;
};

struct JunkPiece {
    int type = 0;
    int identifier = 0;
    float weight = 0.f;
    engine::Vec2 position{0.f};  // x, z on the ground
    float yaw = 0.f;
};

struct ProductKind {
    int value = 1;
    float size = 1.f;
    engine::Color color;
};

struct StationPlacement {
    engine::Vec3 position{0.f};
    float yaw = 0.f;
};

// The sign over the press mouth, in the station's own frame.
struct DropMarkerData {
    engine::Vec3 position{0.f, 7.f, -0.4f};  // the pointer's centre
    engine::Vec3 size{1.4f, 1.2f, 1.4f};
    float bobHeight = 0.3f, bobPeriod = 1.6f, litPulse = 0.15f, punch = 0.5f;
    float beamRadius = 1.3f;  // the lit beam stands from the mouth up to the pointer
    engine::Vec3 beamBase{0.f, 1.6f, -0.4f};
    engine::Color idle, lit, beam, burstA, burstB;
    int burstCount = 40;
};

struct ProductionData {
    std::vector<std::pair<std::string, std::string>> meets;  // layer pairs that meet, by name
    float shredderSpeedCoefficient = 1.f;
    float scrapContainerDelay = 2.f;
    std::map<std::string, engine::Color> materials;
    std::vector<ProductKind> products;  // largest value first
    std::vector<std::string> scrapPieces;
    float scrapSize = 0.2f;
    float weightLabelSize = 40.f;
    engine::Color weightLabelColor = engine::Color::White();
    float craneMaxAngle = 5.f;
    engine::Vec3 magnetBox{2.f};
    int testPieceType = 0;
    float testPieceWeight = 20.f;
    std::map<std::string, StationPlacement> stations;  // by location key
    DropMarkerData dropMarker;

    std::map<int, JunkType> junkTypes;
    std::map<std::string, std::array<std::vector<JunkPiece>, 3>> junk;  // by location key, per day

    const engine::Color& Material(const std::string& name) const { return materials.at(name); }
};

// Reads production.json and junk/*.json below `contentDir` for the given locations. Throws ContentError.
ProductionData LoadProductionData(const std::string& contentDir, const std::vector<LocationData>& locations);

const ProductionData& Production();
void SetProduction(ProductionData data);

}  // namespace content
