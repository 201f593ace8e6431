/*
 * Turns a location's ground file into checked records and keeps the loaded set for the builders.
 * LoadGroundData opens the file, hands its root to ReadTiles and ReadLooks, then reads the markers
 * and rows itself. Unknown kinds, off-grid tiles and doubled spots are rejected here, so scene
 * building can use the records as they are. Loading leaves the shared map alone: the caller
 * gathers the results and passes them to SetGround, which replaces the whole set that Ground hands
 * out.
 */
#include "content/ground/ground_data.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "content/base/json_util.h"

namespace content {

namespace {

// A function-local static is built on first use, so the map exists whichever translation unit asks
// for it first.
std::map<std::string, GroundData>& CurrentGroundData() {
    static std::map<std::string, GroundData> data;
    return data;
}

const std::vector<std::string> kScenery = {"pines",      "pine",  "rocks", "bushes",
                                           "containers", "tyres", "wrecks"};
const std::vector<std::string> kConstruction = {"cones", "pallets", "sand", "barrier"};
const std::vector<std::string> kRowItems = {"lamp", "pine", "bollard", "tyres"};

bool Contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

// Checks the names through `valid`, so one reader serves both kind lists. An empty list is
// refused, and the error is raised on the entry at fault. Order and repeats are kept as written.
std::vector<std::string> ReadKinds(const Field& f, bool (*valid)(const std::string&)) {
    if (f.size() == 0) f.Fail("expected at least one kind");
    std::vector<std::string> out;
    for (size_t i = 0; i < f.size(); ++i) {
        std::string kind = f[i].String();
        if (!valid(kind)) f[i].Fail("unknown kind \"" + kind + "\"");
        out.push_back(kind);
    }
    return out;
}

std::string Spot(const GroundTileData& t) {
    std::ostringstream s;
    s << "(" << t.x << ", " << t.z << ")";
    return s.str();
}

void ReadTiles(const Field& root, GroundData& g) {
    // The lower bound keeps the divisions by tileSize below well defined.
    g.tileSize = root["tileSize"].Number(1.01f, 100.f);
    Field fields = root["fields"];
    // The file spells out its column order, and it must match exactly because the tile rows below
    // are read by position, not by name.
    const char* expected[] = {"x", "z", "day", "default"};
    if (fields.size() != 4) fields.Fail("expected [\"x\", \"z\", \"day\", \"default\"]");
    for (size_t i = 0; i < 4; ++i)
        if (fields[i].String() != expected[i])
            fields[i].Fail(std::string("expected \"") + expected[i] + "\"");
    Field tiles = root["tiles"];
    if (tiles.size() == 0) tiles.Fail("expected at least one tile");
    // Grid cell -> index of the tile there, to catch a second tile on a spot.
    std::map<std::pair<long, long>, size_t> cells;
    for (size_t i = 0; i < tiles.size(); ++i) {
        Field f = tiles[i];
        if (f.size() != 4) f.Fail("expected [x, z, day, default]");
        GroundTileData t{f[0].Number(-1000.f, 1000.f), f[1].Number(-1000.f, 1000.f), f[2].Int(0, 2),
                         f[3].Bool()};
        // Positions in tile units must be whole numbers. With 4 m tiles, x = 8 gives 2 and passes,
        // while x = 6 gives 1.5 and fails. The tolerance is a thousandth of a tile, here 4 mm,
        // which absorbs float rounding.
        float cx = t.x / g.tileSize, cz = t.z / g.tileSize;
        if (std::fabs(cx - std::round(cx)) > 1e-3f || std::fabs(cz - std::round(cz)) > 1e-3f) {
            std::ostringstream s;
            s << "tile at " << Spot(t) << " is off the " << g.tileSize << " m grid";
            f.Fail(s.str());
        }
        // Rounded indices make near-equal positions collide: with 4 m tiles, 8 and 8.002 both
        // become cell 2.
        auto cell = std::make_pair(std::lround(cx), std::lround(cz));
        auto [it, fresh] = cells.emplace(cell, i);
        if (!fresh) {
            tiles.Fail("tiles[" + std::to_string(it->second) + "] and tiles[" + std::to_string(i) +
                       "] stand on the same spot " + Spot(t));
        }
        g.tiles.push_back(t);
    }
}

void ReadLooks(const Field& f, GroundLooks& l) {
    l.border = f["border"].Color();
    l.borderTop = f["borderTop"].Color();
    l.column = f["column"].Color();
    l.fencePost = f["fencePost"].Color();
    l.fenceRail = f["fenceRail"].Color();
    l.fencePanel = f["fencePanel"].Color();
    l.stripeA = f["stripes"][0].Color();
    l.stripeB = f["stripes"][1].Color();
    l.marker = f["marker"].Color();
    l.scenery = ReadKinds(f["scenery"], IsSceneryKind);
    l.construction = ReadKinds(f["construction"], IsConstructionKind);
    Field c = f["colors"];
    l.foliage = c["foliage"].Color();
    l.wood = c["wood"].Color();
    l.stone = c["stone"].Color();
    l.signal = c["signal"].Color();
    l.accent = c["accent"].Color();
}

}  // namespace

bool IsSceneryKind(const std::string& kind) {
    return Contains(kScenery, kind);
}
bool IsConstructionKind(const std::string& kind) {
    return Contains(kConstruction, kind);
}
bool IsRowItemKind(const std::string& kind) {
    return Contains(kRowItems, kind);
}

// Edges count as inside, so a point on a shared border matches both tiles and the earlier one in
// the list wins: with 4 m tiles at x = 0 and x = 4, x = 2 belongs to whichever was authored first.
// The scan is linear in the number of tiles.
const GroundTileData* GroundData::TileAt(float x, float z) const {
    float h = tileSize * 0.5f;
    for (const GroundTileData& t : tiles)
        if (std::fabs(x - t.x) <= h && std::fabs(z - t.z) <= h) return &t;
    return nullptr;
}

GroundData LoadGroundData(const std::string& contentDir, const std::string& key) {
    GroundData g;
    g.file = contentDir + "/ground/" + key + ".json";
    Field root = Field::ReadFile(g.file);
    ReadTiles(root, g);
    ReadLooks(root["looks"], g.looks);

    Field indicators = root["unlockedIndicators"];
    for (size_t i = 0; i < indicators.size(); ++i)
        g.indicators.push_back({indicators[i]["day"].Int(1, 2), indicators[i]["position"].Vec3()});

    Field rows = root["curvedRows"];
    for (size_t i = 0; i < rows.size(); ++i) {
        Field r = rows[i];
        CurvedRowData row;
        row.item = r["item"].String();
        if (!IsRowItemKind(row.item)) r["item"].Fail("unknown kind \"" + row.item + "\"");
        row.count = r["count"].Int(0, 500);
        Field points = r["points"];
        if (points.size() < 2) points.Fail("expected at least two points");
        for (size_t k = 0; k < points.size(); ++k) row.points.push_back(points[k].Vec3());
        // An optional flag: a row without it is an open curve.
        row.closed = r.Has("closed") && r["closed"].Bool();
        g.rows.push_back(std::move(row));
    }
    return g;
}

const std::map<std::string, GroundData>& Ground() {
    return CurrentGroundData();
}

// Replaces the map's contents, so the reference from Ground stays valid but references to single
// records taken before this call do not.
void SetGround(std::map<std::string, GroundData> data) {
    CurrentGroundData() = std::move(data);
}

}  // namespace content
