#pragma once
// Authored records of the production line and the yard's junk: which physics layers meet, the shredder's
// tuning, product kinds, looks, the shredder station of every location and the junk of every day. Loaded and
// checked once at boot.
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/flow_data.h"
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

    std::map<int, JunkType> junkTypes;
    std::map<std::string, std::array<std::vector<JunkPiece>, 3>> junk;  // by location key, per day

    const engine::Color& Material(const std::string& name) const { return materials.at(name); }
};

// Reads production.json and junk/*.json below `contentDir` for the given locations. Throws ContentError.
ProductionData LoadProductionData(const std::string& contentDir, const std::vector<LocationData>& locations);

const ProductionData& Production();
void SetProduction(ProductionData data);

}  // namespace content
