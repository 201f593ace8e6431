/*
 * Loads the content directory's production data and tests it three ways: by its own numbers, by
 * the errors that broken copies raise, and by how a magnet behaves in a stepped physics world. The
 * broken cases change one string in a copied file and load it through the same helper as the
 * intact data. The crane test installs the data and its layers before it builds a magnet and junk,
 * then moves the magnet over one piece after another.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "content/boot.h"
#include "content/production/production_data.h"
#include "content/production/production_looks.h"
#include "content/production/production_part.h"
#include "content/vehicles/crane_parts.h"
#include "game/content/content_copy_fixture.h"
#include "game/production/production_fixture.h"

namespace fs = std::filesystem;

namespace {

// Flow data and production data are read from the same `dir`, so a test that passes an edited copy
// never mixes it with the original locations.
content::ProductionData LoadShipped(const std::string& dir = FERROUS_CONTENT_DIR) {
    return content::LoadProductionData(dir, content::LoadFlowData(dir).locations);
}

// Every day of every location has junk over several weight classes, so each upgrade opens more.
TEST(ProductionContentTest, ShippedJunkSpreadsOverWeightClasses) {
    content::ProductionData data = LoadShipped();
    ASSERT_EQ(data.junk.size(), 3u);
    for (auto& [key, days] : data.junk) {
        std::set<int> classes;
        for (auto& day : days) {
            EXPECT_GE(day.size(), 20u) << key;
            // The cast drops the fraction: pieces of 2.1 kg and 2.9 kg are one class. The set
            // gathers a location's days together, while the count of 20 pieces is asked of each
            // day.
            for (auto& piece : day) classes.insert(int(piece.weight));
        }
        EXPECT_GE(classes.size(), 15u) << key;
    }
    std::vector<int> values;
    for (auto& p : data.products) values.push_back(p.value);
    EXPECT_EQ(values, (std::vector<int>{10, 5, 1}));
}

using BrokenProductionContentTest = gametest::ContentCopyTest;

TEST_F(BrokenProductionContentTest, ErrorsNameTheFileAndTheField) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* expected;
    };
    const Case cases[] = {
        {"junk/harbour.json", ", 2001,", ", 1001,", "1001 is used more than once"},
        {"junk/tundra.json", "[6, 3001,", "[99, 3001,", "unknown junk type 99"},
        {"junk/scrapyard.json", "[1, 1001, 1.1,", "[1, 1001, 0.7,",
         "days[0].pieces[0][2]: 0.7 kg is under 1 kg: it would show +0 and pay nothing"},
        {"junk/types.json", "\"scrap\": [[1, 9]", "\"scrap\": [[11, 9]", "palette cell"},
        {"production.json", "{ \"value\": 5,", "{ \"value\": 50,", "from the largest down"},
        {"production.json", "[\"ActiveJunk\", \"Magnet\"]", "[\"ActiveJunk\", \"Magnets\"]", "unknown layer"},
        {"production.json", "\"meets\":", "\"layers\": { \"Magnet\": 3 }, \"meets\":", "fixed by the game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Sets up again before each edit, because several cases change production.json and an edit
        // left from the case before could raise its error first.
        SetUp();
        Edit(c.file, c.from, c.to);
        try {
            LoadShipped(dir.string());
            ADD_FAILURE() << "loaded";
        } catch (const content::ContentError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(c.file), std::string::npos) << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
        }
    }
}

// With the shipped layers, the magnet's volume pulls active junk only: never passive or carried junk.
class ShippedCraneTest : public gametest::JunkTest {
protected:
    // The production data must be set before its layers are applied, or the magnet would be tested
    // against other collision rules than the shipped ones.
    void SetUp() override {
        JunkTest::SetUp();
        content::SetProduction(LoadShipped());
        content::ResetLooks();
        content::ApplyProductionLayers();
    }
};

TEST_F(ShippedCraneTest, TheMagnetMeetsActiveJunkOnly) {
    content::CraneLoadParts parts;
    {
        engine::BuildScope scope;
        engine::GameObject* crane = engine::CreateObject("Crane");
        // Far from the pieces at x = 0, 4 and 8, so the magnet meets none of them before the test
        // moves it.
        crane->transform().SetPosition({-30.f, 0.f, 0.f});
        parts = content::BuildCraneLoadParts(crane, nullptr);
    }
    std::vector<game::CollactableCube*> pieces;
    for (int i = 0; i < 3; ++i) {
        engine::BuildScope scope;
        content::JunkPiece p{1, 900 + i, 2.f, {0.f, 0.f}, 0.f};
        pieces.push_back(content::BuildJunkPiece(p, nullptr)->GetComponent<game::CollactableCube>());
        pieces.back()->transform().SetPosition({4.f * float(i), 0.f, 0.f});
    }
    Frames(1);
    game::JunkSorter::Sort();
    game::JunkSorter::OnUpgrade(10);
    // All three pieces get the same upgrade first; only then is one made unavailable and one put
    // on another layer, so these states alone can explain a difference.
    pieces[1]->Availability(false);
    pieces[2]->gameObject().SetLayer(game::CollactableCube::IgnoreMagnetTriggerLayer);

    engine::Transform& magnet = parts.magnet->transform();
    for (int i = 0; i < 3; ++i) {
        magnet.SetPosition({4.f * float(i), 0.5f, 0.f});
        Frames(3);
    }
    Seconds(0.3f);
    EXPECT_TRUE(pieces[0]->Collected());
    EXPECT_FALSE(pieces[1]->PreperedToCollect());
    EXPECT_FALSE(pieces[2]->PreperedToCollect());
    // One 2 kg piece is loaded; 4 or 6 would mean that another was counted too.
    EXPECT_FLOAT_EQ(parts.model->currentWeight, 2.f);
    for (int layer : {8, 14})
        EXPECT_FALSE(engine::Layers::LayersCollide(engine::Layers::NameToLayer("Magnet"), layer));
    // Compares the whole mask, so an extra layer fails here even if no piece in this test uses it.
    EXPECT_EQ(engine::Layers::CollisionMask(engine::Layers::NameToLayer("Magnet")),
              engine::Layers::Bit(game::CollactableCube::ActiveJunkLayer));
}

}  // namespace
