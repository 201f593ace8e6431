#pragma once
// Authored records of a location's yard: its tiles on a square grid with the day each opens, the
// looks of its edge pieces and decorations, the unlock markers and the rows of props along curves.
// Loaded from ground/<key>.json and checked once at boot.
#include <map>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vector.h"

namespace content {

struct GroundTileData {
    float x = 0.f, z = 0.f;
    int day = 0;
    bool isDefault = false;
};

struct GroundLooks {
    engine::Color border, borderTop, column, fencePost, fenceRail, fencePanel, stripeA, stripeB, marker;
    std::vector<std::string> scenery;       // decoration kinds of tiles two or more days ahead
    std::vector<std::string> construction;  // decoration kinds of tomorrow's tiles
    // Colours the decorations draw from: foliage, wood and stone, and a signal colour.
    engine::Color foliage, wood, stone, signal, accent;
};

struct UnlockedIndicatorData {
    int day = 1;
    engine::Vec3 position{0.f};
};

struct CurvedRowData {
    std::string item;  // a prop kind
    int count = 0;
    std::vector<engine::Vec3> points;
    bool closed = false;
};

struct GroundData {
    std::string file;
    float tileSize = 4.f;
    std::vector<GroundTileData> tiles;
    GroundLooks looks;
    std::vector<UnlockedIndicatorData> indicators;
    std::vector<CurvedRowData> rows;

    // The tile whose square holds (x, z), or null.
    const GroundTileData* TileAt(float x, float z) const;
};

// Prop kinds the looks and rows may name.
bool IsSceneryKind(const std::string& kind);
bool IsConstructionKind(const std::string& kind);
bool IsRowItemKind(const std::string& kind);

// Reads ground/<key>.json below `contentDir`. Throws ContentError.
GroundData LoadGroundData(const std::string& contentDir, const std::string& key);

// The data loaded at boot, by location key.
const std::map<std::string, GroundData>& Ground();
void SetGround(std::map<std::string, GroundData> data);

}  // namespace content
