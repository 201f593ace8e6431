// Damaged content ends in one line naming the file and the field, never in a crash.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "content/base/json_util.h"
#include "content/boot.h"
#include "content/flow/flow_data.h"
#include "content/ground/ground_data.h"
#include "content/production/production_data.h"
#include "fuzz/mutate.h"
#include "game/content/content_copy_fixture.h"

namespace fs = std::filesystem;

namespace {

void LoadAll(const std::string& dir) {
    auto locations = content::LoadFlowData(dir).locations;
    content::LoadProductionData(dir, locations);
    for (const auto& loc : locations) content::LoadGroundData(dir, loc.key);
}

using ContentRefusalTest = gametest::ContentCopyTest;

TEST_F(ContentRefusalTest, BadNumbersAndShapesNameTheFileAndTheField) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* expected;  // after "<file>: "
    };
    const Case cases[] = {
        {"flow.json", "\"normalFogEnd\": 90", "\"normalFogEnd\": 1e999",
         "camera.normalFogEnd: 1e999 is out of range"},
        {"flow.json", "\"normalFogEnd\": 90", "\"normalFogEnd\": 1e300",
         "camera.normalFogEnd: 1e+300 is out of range"},
        {"locations/scrapyard.json", "\"position\": [0, 18, -24]", "\"position\": [0, -1e999, -24]",
         "cameraStartPoint.position[1]: -1e999 is out of range"},
        {"junk/scrapyard.json", "[1, 1001, 1.1,", "[1, 1001, 1e999,",
         "days[0].pieces[0][2]: 1e999 is out of range"},
        {"production.json", "\"magnetBox\": [2.2, 1.6, 2.2]", "\"magnetBox\": [2.2, 0, 2.2]",
         "crane.magnetBox: expected a positive size"},
        {"production.json", "\"magnetBox\": [2.2, 1.6, 2.2]", "\"magnetBox\": [2.2, 1.6, -2]",
         "crane.magnetBox: expected a positive size"},
        {"production.json", "\"beamBase\": [0, 1.6, -0.4]", "\"beamBase\": [0, 9, -0.4]",
         "dropMarker.beamBase: expected the beam's base below the pointer"},
        {"ground/scrapyard.json", "\"tileSize\": 4", "\"tileSize\": 1e999",
         "tileSize: 1e999 is out of range"},
        // The parser would keep the last of the two; the designer meant one of them.
        {"flow.json", "\"normalFogEnd\": 90", "\"normalFogEnd\": 90, \"normalFogEnd\": 1",
         "camera.normalFogEnd: the key \"normalFogEnd\" is given twice in one object"},
        // Junk off the day's ground could never be collected, so the day never finished.
        {"junk/scrapyard.json", ", 4.61, -4.33, 60]", ", 400, -4.33, 60]",
         "days[0].pieces[0]: lies at (400, -4.33), on no tile open on day 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        SetUp();
        Edit(c.file, c.from, c.to);
        try {
            LoadAll(dir.string());
            ADD_FAILURE() << "loaded";
        } catch (const content::ContentError& e) {
            std::string what = e.what();
            EXPECT_EQ(what, (dir / c.file).string() + ": " + c.expected);
        }
    }
}

TEST_F(ContentRefusalTest, DayWithoutPiecesAndFolderAreRefused) {
    std::ifstream in(dir / "junk/harbour.json");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    size_t at = text.find("\"pieces\": [");
    ASSERT_NE(at, std::string::npos);
    at += std::string("\"pieces\": [").size();
    // Drops the first day's pieces up to its closing bracket.
    size_t end = text.find("\n    ]", at);
    ASSERT_NE(end, std::string::npos);
    text.erase(at, end - at);
    std::ofstream(dir / "junk/harbour.json") << text;
    try {
        LoadAll(dir.string());
        ADD_FAILURE() << "loaded";
    } catch (const content::ContentError& e) {
        EXPECT_EQ(std::string(e.what()),
                  (dir / "junk/harbour.json").string() + ": days[0].pieces: expected at least one piece");
    }

    SetUp();
    fs::remove(dir / "flow.json");
    fs::create_directory(dir / "flow.json");
    try {
        LoadAll(dir.string());
        ADD_FAILURE() << "loaded";
    } catch (const content::ContentError& e) {
        EXPECT_EQ(std::string(e.what()), (dir / "flow.json").string() + ": is a folder");
    }

    // A device or FIFO in place of a content file: one line, no hang.
    SetUp();
    fs::remove(dir / "flow.json");
    fs::create_symlink("/dev/zero", dir / "flow.json");
    try {
        LoadAll(dir.string());
        ADD_FAILURE() << "loaded";
    } catch (const content::ContentError& e) {
        EXPECT_EQ(std::string(e.what()), (dir / "flow.json").string() + ": is not a regular file");
    }
    SetUp();
    fs::remove(dir / "flow.json");
    ASSERT_EQ(::mkfifo((dir / "flow.json").c_str(), 0600), 0);
    try {
        LoadAll(dir.string());
        ADD_FAILURE() << "loaded";
    } catch (const content::ContentError& e) {
        EXPECT_EQ(std::string(e.what()), (dir / "flow.json").string() + ": is not a regular file");
    }
}

// Thousands of seeded mutations of the shipped files: each loads or is refused in one line. The
// yards are cut to three pieces a day first and each mutation reloads only the files it can reach,
// so that the run stays within a few seconds; under the sanitizers the time bound ends it sooner.
TEST_F(ContentRefusalTest, MutatedContentLoadsOrIsRefusedInOneLine) {
    for (const char* yard : {"junk/scrapyard.json", "junk/harbour.json", "junk/tundra.json"}) {
        std::ifstream in(dir / yard);
        content::Json json = content::Json::parse(in);
        for (auto& day : json["days"]) day["pieces"].erase(day["pieces"].begin() + 3, day["pieces"].end());
        std::ofstream(dir / yard, std::ios::trunc) << json.dump(1);
    }
    const std::vector<content::LocationData> locations = content::LoadFlowData(dir.string()).locations;
    const struct {
        const char* file;
        char loader;  // 'f' flow, 'p' production, 'g' ground
    } files[] = {{"flow.json", 'f'},         {"locations.json", 'f'},  {"locations/tundra.json", 'f'},
                 {"production.json", 'p'},   {"junk/types.json", 'p'}, {"junk/tundra.json", 'p'},
                 {"ground/tundra.json", 'g'}};
    // Each file has its share of the time; the same seed gives the same mutations in the same order.
    constexpr int kPerFile = 500;
    constexpr auto kPerFileTime = std::chrono::milliseconds(700);
    fuzz::Mutator mutator(17);
    int refused = 0, runs = 0;
    for (const auto& f : files) {
        std::ifstream in(dir / f.file);
        const std::string original((std::istreambuf_iterator<char>(in)), {});
        in.close();
        const auto deadline = std::chrono::steady_clock::now() + kPerFileTime;
        for (int i = 0; i < kPerFile && std::chrono::steady_clock::now() < deadline; ++i, ++runs) {
            std::ofstream(dir / f.file, std::ios::binary | std::ios::trunc) << mutator.Mutate(original);
            try {
                if (f.loader == 'f')
                    content::LoadFlowData(dir.string());
                else if (f.loader == 'p')
                    content::LoadProductionData(dir.string(), locations);
                else
                    content::LoadGroundData(dir.string(), "tundra");
            } catch (const content::ContentError& e) {
                ++refused;
                std::string what = e.what();
                ASSERT_EQ(what.find('\n'), std::string::npos) << f.file << " " << i << ": " << what;
                ASSERT_EQ(what.rfind(dir.string(), 0), 0u) << what;
            }
        }
        std::ofstream(dir / f.file, std::ios::binary | std::ios::trunc) << original;
    }
    EXPECT_GT(refused, runs / 2) << "the mutations reach the checks";
}

}  // namespace
