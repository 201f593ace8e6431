// Level-design counts on a location's junk: weight and pieces per day and in all, and the weight
// of each junk type.
//   ferrous_junk_counter [--content DIR] LOCATION
#include <cstdio>
#include <string>
#include <vector>

#include "content/base/install_layout.h"
#include "content/boot.h"
#include "content/flow/flow_data.h"
#include "content/production/production_data.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "game/progression/JunkCounter.h"

namespace {

int Fail(const std::string& line) {
    std::fprintf(stderr, "ferrous_junk_counter: %s\n", line.c_str());
    return 1;
}

// Positions are laid flat: the piece's y becomes the record's z and the height is 0, so a piece at
// (3, 7) is recorded at {3, 0, 7}.
std::vector<game::JunkPieceRecord> Records(const std::vector<content::JunkPiece>& pieces) {
    std::vector<game::JunkPieceRecord> out;
    for (auto& p : pieces) out.push_back({p.type, p.identifier, p.weight, {p.position.x, 0.f, p.position.y}});
    return out;
}

// The totals come back through the two reference arguments. Nothing returned by the by-type call
// is used; entries logged during it are printed by the sink that main adds, so that sink must be
// in place before the first call.
void PrintCounts(const std::string& label, const std::vector<game::JunkPieceRecord>& junk) {
    float weight = 0.f;
    int count = 0;
    game::JunkCounter::CalculateWeight(junk, weight, count);
    std::printf("%s: %g kg in %d pieces\n", label.c_str(), double(weight), count);
    game::JunkCounter::CalculateWeightByType(junk);
}

}  // namespace

int main(int argc, char** argv) {
    std::string contentDir = content::ContentDirBeside(engine::ExecutableDir());
    std::string location;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // A trailing --content without a value falls through to the unknown option message.
        if (a == "--content" && i + 1 < argc)
            contentDir = argv[++i];
        else if (a == "--help") {
            std::puts("usage: ferrous_junk_counter [--content DIR] LOCATION");
            return 0;
        } else if (!a.empty() && a[0] == '-')
            return Fail("unknown option " + a);
        else if (location.empty())
            location = a;
        else
            return Fail("one location only; got " + location + " and " + a);
    }
    if (location.empty()) return Fail("name a location (its key or its scene name)");

    // From here on log entries go to stdout, indented among the counts, instead of to stderr.
    engine::Log::SetStderr(false);
    engine::Log::AddSink(
        [](const engine::LogEntry& e) { std::printf("  %s\n", engine::Log::Format(e).c_str()); });

    try {
        content::FlowData flow = content::LoadFlowData(contentDir);
        const content::LocationData* loc = nullptr;
        // Either the key or the scene name matches, and with several matches the last one wins.
        // loc points into flow.locations, so flow must stay alive and unchanged while it is used.
        for (auto& l : flow.locations)
            if (l.key == location || l.scene == location) loc = &l;
        if (!loc) return Fail(contentDir + "/locations.json: no location \"" + location + "\"");
        content::ProductionData production = content::LoadProductionData(contentDir, flow.locations);
        auto it = production.junk.find(loc->key);
        if (it == production.junk.end()) return Fail(contentDir + "/junk: no junk for \"" + loc->key + "\"");

        // Collects copies of each day's records so that the last PrintCounts covers the whole
        // location: days of 3 and 4 pieces end in a list of 7.
        std::vector<game::JunkPieceRecord> all;
        for (size_t d = 0; d < it->second.size(); ++d) {
            auto day = Records(it->second[d]);
            PrintCounts(loc->scene + " day " + std::to_string(d + 1), day);
            all.insert(all.end(), day.begin(), day.end());
        }
        PrintCounts(loc->scene + " in all", all);
    } catch (const content::ContentError& e) {
        return Fail(e.what());
    }
    return 0;
}
