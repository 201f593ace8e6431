/*
 * Loads the flow content as shipped, then once per case from a scratch copy with a single edit,
 * and checks the error that comes back. The copy and Edit come from ContentCopyTest. Edit looks
 * for the exact shipped text, so reformatting or retuning a content file means updating the
 * matching case here.
 */
#include "content/flow/flow_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/boot.h"
#include "game/content/content_copy_fixture.h"

namespace fs = std::filesystem;

namespace {

TEST(FlowDataTest, ShippedContentLoads) {
    content::FlowData data = content::LoadFlowData(FERROUS_CONTENT_DIR);
    // The cases below address locations[1] and locations[2], so they need at least three entries.
    ASSERT_GE(data.locations.size(), 3u);
    for (auto& loc : data.locations) EXPECT_FALSE(loc.scene.empty());
    EXPECT_FALSE(data.tuning.dayChangeSplashes.empty());
}

// A copy of the shipped content with one file replaced must fail naming that file and the field.
using BrokenContentTest = gametest::ContentCopyTest;

TEST_F(BrokenContentTest, ErrorsNameTheFileAndTheField) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* expected;  // after the file name
    };
    // Indices in the expected paths count from zero, and a duplicate is reported at its second
    // use: Harbour, the second entry, takes the first one's scene. A renamed key shows up as the
    // missing one. The last case drops a comma, so it expects a parse error and no field.
    const Case cases[] = {
        {"locations.json", "\"scene\": \"Harbour\"", "\"scene\": \"Scrapyard\"",
         "locations[1].scene: \"Scrapyard\" is used twice"},
        {"locations.json", "\"key\": \"tundra\"", "\"key\": \"../tundra\"", "locations[2].key: expected"},
        {"locations/harbour.json", "\"weather\": \"none\"", "\"weather\": \"rain\"",
         "environment.weather: expected"},
        {"locations/scrapyard.json", "\"position\": [0, 18, -24]", "\"position\": [18, -24]",
         "cameraStartPoint.position: expected three numbers"},
        {"flow.json", "\"normalFogEnd\": 90", "\"fogEnd\": 90", "camera.normalFogEnd: missing"},
        {"flow.json", "\"fade\": \"#0b0d12\"", "\"fade\": \"black\"", "ui.colors.fade: expected a colour"},
        {"flow.json", "\"lifetime\": [1, 1.6]", "\"lifetime\": [1.6, 1]",
         "confetti.lifetime: expected [low, high]"},
        {"flow.json", "\"anchorMin\": [0, 0.74], \"anchorMax\": [1, 0.94]",
         "\"anchorMin\": [0, 0.94], \"anchorMax\": [1, 0.74]",
         "ui.layout.title.anchorMax: expected anchorMax at"},
        {"flow.json", "\"size\": [320, 60]", "\"size\": [0, 60]",
         "ui.layout.money.size: expected a positive size"},
        // Labels share one size range with the HUD's: a tiny one would hold the canvas's legible
        // floor far above the screen.
        {"flow.json", "\"title\": 96", "\"title\": 2", "ui.font.title: 2 is outside 8 to 200"},
        {"flow.json", "\"title\": \"FERROUS\",", "\"title\": \"FERROUS\"", "parse error"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Several cases edit flow.json, so each starts from an undamaged copy.
        SetUp();
        Edit(c.file, c.from, c.to);
        try {
            content::LoadFlowData(dir.string());
            ADD_FAILURE() << "no error";
        } catch (const content::ContentError& e) {
            std::string what = e.what();
            // Searching backwards from position 0 can match only at the start, so the message has
            // to open with the full path of the edited file.
            EXPECT_EQ(what.rfind((dir / c.file).string() + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
        }
    }
}

}  // namespace
