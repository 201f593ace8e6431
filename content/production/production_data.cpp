/*
 * Reads the production and junk files into one record, checking values as they are read, and keeps
 * the current record for the rest of the content code. Loading fills a local record from the top
 * down: physics, materials, products, scrap, crane and marker, then junk types, and last a station
 * and three days of junk per location. Later steps lean on earlier ones, as pieces are checked
 * against the junk types and against the ground of their location. The finished record becomes
 * current when it is passed to SetProduction.
 */
#include "content/production/production_data.h"

#include <cstdio>
#include <set>
#include <sstream>

#include "content/base/json_util.h"
#include "content/ground/ground_data.h"
#include "game/common/PhysicsLayers.h"

namespace content {

namespace {

// The record is built on first use, so Production() called before loading returns default values
// and empty lists.
ProductionData& CurrentProductionData() {
    static ProductionData data;
    return data;
}

// These names are the keys both in the file and in data.materials, so renaming one means changing
// the file and the code that looks the colour up.
const char* const kMaterials[] = {"junkActive", "junkPassive", "barGreen", "barOrange", "barRed", "conveyor",
                                  "station",    "stationDark", "blade",    "aura",      "coin"};
const char* const kShapes[] = {"can", "bucket", "tyre", "crate", "barrel", "fridge", "engine", "car"};
const char* const kScrapPieces[] = {"box", "cylinder", "sphere"};

template <size_t N>
bool OneOf(const std::string& s, const char* const (&names)[N]) {
    for (const char* n : names)
        if (s == n) return true;
    return false;
}

engine::Vec2 PaletteCell(const Field& f) {
    engine::Vec2 cell = f.Vec2();
    // The cast to int drops the fraction, so 3.5 becomes 3 and no longer equals the original,
    // while 3 does. Cells count from 1, so 0 and 11 are both refused below.
    bool whole = cell.x == float(int(cell.x)) && cell.y == float(int(cell.y));
    if (!whole || cell.x < 1.f || cell.x > 10.f || cell.y < 1.f || cell.y > 10.f)
        f.Fail("expected a palette cell [x, y] with whole numbers from 1 to 10");
    return cell;
}

bool IsGameLayer(const std::string& name) {
    // Default is accepted explicitly, so that a game layer can be paired with it in "meets".
    if (name == "Default") return true;
    for (const game::NamedLayer& l : game::kNamedLayers)
        if (name == l.name) return true;
    return false;
}

void LoadPhysics(const Field& physics, ProductionData& data) {
    // The layer numbers are the game's own; only which layers meet is authored.
    if (physics.json().contains("layers"))
        physics["layers"].Fail(
            "layer numbers are fixed by the game; remove them and name layers in \"meets\"");
    Field meets = physics["meets"];
    for (size_t i = 0; i < meets.size(); ++i) {
        Field pair = meets[i];
        if (pair.size() != 2) pair.Fail("expected two layer names");
        std::string a = pair[0].String(), b = pair[1].String();
        for (size_t k = 0; k < 2; ++k) {
            // Names are checked while the file position is still known, because the pairs are
            // later turned into layer numbers with no further check.
            std::string n = pair[k].String();
            if (!IsGameLayer(n)) pair[k].Fail("unknown layer \"" + n + "\"");
        }
        data.meets.emplace_back(a, b);
    }
}

void LoadJunkTypes(const std::string& contentDir, ProductionData& data) {
    Field root = Field::ReadFile(contentDir + "/junk/types.json");
    Field types = root["types"];
    for (size_t i = 0; i < types.size(); ++i) {
        Field t = types[i];
        JunkType jt;
        jt.type = t["type"].Int(1, 1000000);
        // Checked before the entry is stored, since the assignment at the end of the loop would
        // silently replace the first definition.
        if (data.junkTypes.count(jt.type)) t["type"].Fail("junk type defined twice");
        jt.name = t["name"].String();
        jt.shape = t["shape"].String();
        if (!OneOf(jt.shape, kShapes)) t["shape"].Fail("unknown shape \"" + jt.shape + "\"");
        jt.color = t["color"].Color();
        jt.size = t["size"].Number(0.1f, 10.f);
        Field scrap = t["scrap"];
        if (scrap.size() == 0) scrap.Fail("expected at least one palette cell");
        for (size_t k = 0; k < scrap.size(); ++k) jt.scrap.push_back(PaletteCell(scrap[k]));
        Field icon = t["icon"];
        if (icon.size() != 2) icon.Fail("expected two colours, top and bottom");
        jt.icon = {icon[0].Color(), icon[1].Color()};
        data.junkTypes[jt.type] = jt;
    }
}

// Needs the junk types loaded first, as pieces are checked against them. The caller passes the
// same identifier set for one location after another, so a number used in the first is refused in
// the second.
void LoadJunk(const std::string& contentDir, const LocationData& loc, ProductionData& data,
              std::set<int>& identifiers) {
    Field root = Field::ReadFile(contentDir + "/junk/" + loc.key + ".json");
    // A piece must lie on ground open on its day, or that day could never be finished.
    const GroundData ground = LoadGroundData(contentDir, loc.key);
    Field days = root["days"];
    if (days.size() != 3) days.Fail("expected three days");
    // A reference into data, so pieces go straight into the record. If a later check throws, the
    // record is left part-filled, but it is a local of LoadProductionData and is dropped with it.
    auto& out = data.junk[loc.key];
    for (size_t d = 0; d < 3; ++d) {
        Field pieces = days[d]["pieces"];
        // A day without junk could never be finished.
        if (pieces.size() == 0) pieces.Fail("expected at least one piece");
        for (size_t i = 0; i < pieces.size(); ++i) {
            Field p = pieces[i];
            if (p.size() != 6) p.Fail("expected [type, identifier, weight, x, z, yaw]");
            JunkPiece piece;
            piece.type = p[0].Int();
            if (!data.junkTypes.count(piece.type))
                p[0].Fail("unknown junk type " + std::to_string(piece.type));
            piece.identifier = p[1].Int(1, 2000000000);
            // Saved keys of all locations share one store.
            if (!identifiers.insert(piece.identifier).second)
                p[1].Fail("identifier " + std::to_string(piece.identifier) + " is used more than once");
            // The wide range lets a weight such as 0.5 through, so that the next check can refuse
            // it and give the reason.
            piece.weight = p[2].Number(0.01f, 100000.f);
            // Under a kilogram a piece pops up "+0" and pays nothing.
            if (piece.weight < 1.f) {
                std::ostringstream what;
                what << piece.weight << " kg is under 1 kg: it would show +0 and pay nothing";
                p[2].Fail(what.str());
            }
            piece.position = {p[3].Number(), p[4].Number()};
            const GroundTileData* tile = ground.TileAt(piece.position.x, piece.position.y);
            // Both tile->day and d count from 0, while the message counts from 1. On the second
            // day d is 1: tiles of day 0 and 1 are open, and a piece on a tile of day 2 is refused
            // with "day 2" in the message, which is d + 1. A position with no tile under it fails
            // the same way.
            if (!tile || tile->day > int(d)) {
                // %g prints six significant digits, about a dozen characters for a number with
                // sign and exponent, so two of them fit well within 64.
                char where[64];
                std::snprintf(where, sizeof where, "(%g, %g)", double(piece.position.x),
                              double(piece.position.y));
                p.Fail(std::string("lies at ") + where + ", on no tile open on day " + std::to_string(d + 1));
            }
            piece.yaw = p[5].Number();
            out[d].push_back(piece);
        }
    }
}

DropMarkerData LoadDropMarker(const Field& f) {
    DropMarkerData m;
    m.position = f["position"].Vec3();
    m.size = f["size"].Vec3();
    if (m.size.x <= 0.f || m.size.y <= 0.f || m.size.z <= 0.f) f["size"].Fail("expected a positive size");
    m.bobHeight = f["bobHeight"].Number(0.f, 10.f);
    m.bobPeriod = f["bobPeriod"].Number(0.05f, 60.f);
    m.litPulse = f["litPulse"].Number(0.f, 2.f);
    m.punch = f["punch"].Number(0.f, 4.f);
    m.beamRadius = f["beamRadius"].Number(0.01f, 20.f);
    m.beamBase = f["beamBase"].Vec3();
    // The beam rises from its base towards the pointer, so a base level with the pointer or above
    // it would leave the beam no height. Both points are measured from the marker's own origin,
    // which makes their y values comparable.
    if (m.beamBase.y >= m.position.y) f["beamBase"].Fail("expected the beam's base below the pointer");
    Field colors = f["colors"];
    m.idle = colors["idle"].Color();
    m.lit = colors["lit"].Color();
    m.beam = colors["beam"].Color();
    m.burstA = colors["burst"][0].Color();
    m.burstB = colors["burst"][1].Color();
    m.burstCount = f["burstCount"].Int(0, 500);
    return m;
}

}  // namespace

ProductionData LoadProductionData(const std::string& contentDir, const std::vector<LocationData>& locations) {
    ProductionData data;
    Field root = Field::ReadFile(contentDir + "/production.json");
    LoadPhysics(root["physics"], data);
    data.shredderSpeedCoefficient = root["shredderSpeedCoefficient"].Number(0.01f, 100.f);
    data.scrapContainerDelay = root["scrapContainerDelay"].Number(0.f, 60.f);

    Field materials = root["materials"];
    for (const char* name : kMaterials) data.materials[name] = materials[name].Color();

    Field products = root["products"];
    if (products.size() == 0) products.Fail("expected at least one product kind");
    for (size_t i = 0; i < products.size(); ++i) {
        Field p = products[i];
        ProductKind kind;
        // Refusing equal values as well as rising ones also keeps them unique, which the templates
        // named by value depend on. The values 50, 10, 1 pass; 50, 50 and 10, 50 do not.
        kind.value = p["value"].Int(1, 1000000);
        // Change is made greedily in this order: largest first gives the fewest products.
        if (!data.products.empty() && kind.value >= data.products.back().value)
            p["value"].Fail("expected product values from the largest down");
        kind.size = p["size"].Number(0.1f, 5.f);
        kind.color = p["color"].Color();
        data.products.push_back(kind);
    }
    Field pieces = root["scrapPieces"];
    if (pieces.size() == 0) pieces.Fail("expected at least one scrap piece shape");
    for (size_t i = 0; i < pieces.size(); ++i) {
        std::string s = pieces[i].String();
        if (!OneOf(s, kScrapPieces)) pieces[i].Fail("unknown scrap piece shape \"" + s + "\"");
        data.scrapPieces.push_back(s);
    }
    data.scrapSize = root["scrapSize"].Number(0.01f, 2.f);
    data.weightLabelSize = root["weightLabel"]["fontSize"].Number(4.f, 400.f);
    data.weightLabelColor = root["weightLabel"]["color"].Color();
    data.craneMaxAngle = root["crane"]["maxAngle"].Number(0.f, 45.f);
    data.magnetBox = root["crane"]["magnetBox"].Vec3();
    if (data.magnetBox.x <= 0.f || data.magnetBox.y <= 0.f || data.magnetBox.z <= 0.f)
        root["crane"]["magnetBox"].Fail("expected a positive size");

    data.dropMarker = LoadDropMarker(root["dropMarker"]);

    // Junk types have to be in the record before the test piece and the locations, since both
    // check their type numbers against it.
    LoadJunkTypes(contentDir, data);
    Field test = root["testPiece"];
    data.testPieceType = test["type"].Int();
    if (!data.junkTypes.count(data.testPieceType)) test["type"].Fail("unknown junk type");
    data.testPieceWeight = test["weight"].Number(0.01f, 100000.f);

    Field stations = root["stations"];
    std::set<int> identifiers;
    for (const LocationData& loc : locations) {
        Field s = stations[loc.key];
        // Stations and junk are stored under the same location key, so a scene finds both with the
        // key of its location.
        data.stations[loc.key] = {s["position"].Vec3(), s["yaw"].Number()};
        LoadJunk(contentDir, loc, data, identifiers);
    }
    return data;
}

const ProductionData& Production() {
    return CurrentProductionData();
}

void SetProduction(ProductionData data) {
    // The new data moves into the same static object. References from Production() stay valid and
    // see the new values, but pointers to elements of the old lists and maps do not survive the
    // change.
    CurrentProductionData() = std::move(data);
}

}  // namespace content
