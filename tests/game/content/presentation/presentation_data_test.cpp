/*
 * Checks the presentation settings in two ways: the shipped file must load with usable values, and
 * a damaged copy must be refused with a helpful message. The damaged cases each swap one piece of
 * text in a copy, load it and catch the ContentError. Its text must begin with the file's path and
 * also contain the path of the faulty field.
 */
#include "content/presentation/presentation_data.h"

#include <gtest/gtest.h>

#include "content/boot.h"
#include "game/content/content_copy_fixture.h"

namespace {

// A shipped value the loader refuses throws here, which fails the test before the expectations
// run.
TEST(PresentationDataTest, ShippedContentHasEverySoundAndProfile) {
    content::PresentationData d = content::LoadPresentationData(FERROUS_CONTENT_DIR);
    EXPECT_FALSE(d.graphicsProfiles.empty());
    for (auto& s : d.sounds) {
        EXPECT_FALSE(s.voices.empty());
        EXPECT_LE(s.volume, 0.5f) << "quiet by default";
    }
}

using BrokenPresentationTest = gametest::ContentCopyTest;

TEST_F(BrokenPresentationTest, ErrorsNameTheFileAndTheField) {
    struct Case {
        const char* from;
        const char* to;
        const char* expected;
    };
    // Each case breaks one rule; renaming the nextDay key, for instance, makes the loader report
    // that sound as missing.
    const Case cases[] = {
        {"\"measurePeriod\": 1", "\"measurePeriod\": 0", "graphics.measurePeriod: 0 is outside"},
        {"\"shadowMapSize\": 1024", "\"shadowMapSize\": 100", "graphics.shadowMapSize: 100 is outside"},
        {"\"wave\": \"square\"", "\"wave\": \"saw\"", "sounds.counting.voices[0].wave: expected"},
        {"\"nextDay\": {\n      \"volume\"", "\"nextDays\": {\n      \"volume\"", "sounds.nextDay: missing"},
        {"\"press\": 8", "\"press\": 60", "nextDay.press: expected less than half"},
        {"\"barSize\": [360, 30]", "\"barSize\": [360, 0]", "progressBar.barSize: expected a positive size"},
        // Boxes are read as the flow's layout is: anchors and pivot as fractions, a point where the
        // builder takes the size as the box's own.
        {"\"anchor\": [0.5, 1], \"pivot\": [0.5, 1], \"position\": [0, -92]",
         "\"anchor\": [0.5, 1.5], \"pivot\": [0.5, 1], \"position\": [0, -92]",
         "progressBar.box.anchor: expected fractions from 0 to 1"},
        {"\"anchor\": [0.5, 1], \"pivot\": [0.5, 1], \"position\": [0, -92]",
         "\"anchorMin\": [0, 1], \"anchorMax\": [1, 1], \"pivot\": [0.5, 1], \"position\": [0, -92]",
         "progressBar.box.anchorMin: expected one \"anchor\" point"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // The last two cases replace the same box text, so the second would not find it without a
        // fresh copy.
        SetUp();
        Edit("presentation.json", c.from, c.to);
        try {
            content::LoadPresentationData(dir.string());
            // Reached only when the load did not throw; the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const content::ContentError& e) {
            std::string what = e.what();
            EXPECT_EQ(what.rfind((dir / "presentation.json").string() + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
        }
    }
}

}  // namespace
