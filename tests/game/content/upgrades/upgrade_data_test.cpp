// The shipped upgrade tables, their checks at load, and the balance they give with the shipped junk.
#include "content/upgrades/upgrade_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/boot.h"
#include "content/flow/flow_data.h"
#include "content/ground/ground_data.h"
#include "content/production/production_data.h"
#include "content/upgrades/upgrade_balance.h"
#include "content/upgrades/upgrade_part.h"
#include "game/content/content_copy_fixture.h"

namespace {

const std::string kDir = FERROUS_CONTENT_DIR;

content::UpgradeData Shipped() {
    return content::LoadUpgradeData(kDir, content::CraneTemplateCount(kDir));
}

TEST(UpgradeDataTest, ShippedTablesHoldTwelveLevelsOverThreeCranes) {
    content::UpgradeData data = Shipped();
    ASSERT_GE(data.magnet.size(), 12u);
    EXPECT_GE(data.crane.size(), data.magnet.size());
    int series = 0;
    for (size_t i = 0; i < data.magnet.size(); ++i) series += data.magnet[i].upgradeIndex.x == 0.f ? 1 : 0;
    EXPECT_GE(series, 3);
    EXPECT_EQ(data.magnet.front().price, 0) << "level 0 is never charged; a price there would mislead";
    EXPECT_EQ(data.magnet.back().craneID, content::CraneTemplateCount(kDir) - 1)
        << "the last crane is reached";
    // Within a crane, the limit it arrives with must lift every class its levels unlock: later
    // levels' limits reach the crane only when it is spawned again.
    float arrivedWith = 0.f;
    for (size_t i = 0; i < data.magnet.size(); ++i) {
        if (i == 0 || data.magnet[i].craneID != data.magnet[i - 1].craneID)
            arrivedWith = data.crane[i].kgLimit;
        EXPECT_GE(arrivedWith, float(data.magnet[i].maxWeight + 1)) << "level " << i;
    }
}

TEST(UpgradeDataTest, ThePadStandsOnOpenGroundClearOfSpawnAndJunk) {
    content::UpgradeData data = Shipped();
    content::FlowData flow = content::LoadFlowData(kDir);
    content::ProductionData production = content::LoadProductionData(kDir, flow.locations);
    const content::UpgradePad& pad = data.pad;
    float reach = pad.size * 0.5f + 1.f;  // the pad and a margin around it
    auto onPad = [&](float x, float z) {
        return std::abs(x - pad.position.x) < reach && std::abs(z - pad.position.z) < reach;
    };
    EXPECT_FALSE(onPad(flow.tuning.spawnPoint.x, flow.tuning.spawnPoint.z));
    for (auto& [key, station] : production.stations)
        EXPECT_FALSE(onPad(station.position.x, station.position.z)) << key;
    for (auto& [key, days] : production.junk)
        for (auto& day : days)
            for (auto& piece : day)
                EXPECT_FALSE(onPad(piece.position.x, piece.position.y))
                    << key << " piece " << piece.identifier;
    // The whole square, and a metre round it, on the first day's open ground of every yard.
    for (const content::LocationData& loc : flow.locations) {
        content::GroundData yard = content::LoadGroundData(kDir, loc.key);
        for (float sx : {-1.f, 1.f})
            for (float sz : {-1.f, 1.f}) {
                const content::GroundTileData* t =
                    yard.TileAt(pad.position.x + sx * reach, pad.position.z + sz * reach);
                EXPECT_TRUE(t && t->day == 0) << loc.key << " corner " << sx << ", " << sz;
            }
    }
}

// Distance on the ground from `p` to the segment from `a` to `b`.
float ToSegment(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
    engine::Vec2 ab = b - a;
    float t = glm::dot(ab, ab) > 0.f ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f) : 0.f;
    return glm::length(p - (a + ab * t));
}

// The pad lies off the way to the station: clear of the drive from the spawn to the press and of
// the ground round the station, and on the straight way of few pieces to it.
TEST(UpgradeDataTest, ThePadLiesOffTheWayFromTheJunkToTheStation) {
    content::UpgradeData data = Shipped();
    content::FlowData flow = content::LoadFlowData(kDir);
    content::ProductionData production = content::LoadProductionData(kDir, flow.locations);
    const engine::Vec2 pad{data.pad.position.x, data.pad.position.z};
    const float crane = 1.5f;  // half the widest crane, and a little
    const float onTheWay = data.pad.size * 0.5f + crane;
    const engine::Vec2 spawn{flow.tuning.spawnPoint.x, flow.tuning.spawnPoint.z};
    for (const content::LocationData& loc : flow.locations) {
        SCOPED_TRACE(loc.key);
        const content::StationPlacement& s = production.stations.at(loc.key);
        const engine::Vec2 press{s.position.x, s.position.z};
        EXPECT_GT(ToSegment(pad, spawn, press), onTheWay + 1.f) << "on the drive from the spawn";
        EXPECT_GT(glm::length(pad - press), 12.f) << "by the station";
        int pieces = 0, crossing = 0;
        for (const auto& day : production.junk.at(loc.key))
            for (const content::JunkPiece& piece : day) {
                ++pieces;
                if (ToSegment(pad, piece.position, press) < onTheWay) ++crossing;
            }
        EXPECT_LE(crossing * 10, pieces) << crossing << " of " << pieces << " pieces have it on their way";
    }
}

// Every day of every location can be finished by a player who buys levels as soon as they can, and
// the level a day needs is paid for by the days before it.
TEST(UpgradeDataTest, EveryDayIsCompletableWithWhatTheDaysBeforeBrought) {
    content::FlowData flow = content::LoadFlowData(kDir);
    content::ProductionData production = content::LoadProductionData(kDir, flow.locations);
    content::UpgradeData data = Shipped();
    auto days = content::SimulateBalance(flow, production, data);
    ASSERT_EQ(days.size(), flow.locations.size() * 3);
    for (const content::BalanceDay& d : days) {
        SCOPED_TRACE(d.location + " day " + std::to_string(d.day + 1));
        EXPECT_TRUE(d.complete) << d.delivered;
        ASSERT_GE(d.neededLevel, 0);
        EXPECT_LE(d.neededCost, d.moneyBefore);
        EXPECT_GE(d.levelAtStart, d.neededLevel);
    }
}

// The balance model on a fixture small enough to follow by hand: day 1 has a 5.9 kg and a 30 kg
// piece, day 2 one of 30 kg; level 0 lifts 10 kg, level 1 lifts 40 kg. At a price of 50 the first
// piece pays for level 1 during day 1; at 60 it does not, and the second day cannot be done either.
TEST(UpgradeDataTest, BalanceBuysAsSoonAsAffordable) {
    content::FlowData flow;
    flow.locations.push_back({});
    flow.locations[0].key = "yard";
    flow.locations[0].scene = "Yard";
    content::ProductionData production;
    auto& days = production.junk["yard"];
    days[0] = {{1, 1, 5.9f, {}, 0.f}, {1, 2, 30.f, {}, 0.f}};
    days[1] = {{1, 3, 30.f, {}, 0.f}};
    struct Case {
        int price;
        bool day1Complete;
        int levelAfterDay1;
        bool day2Complete;
    };
    for (Case c : {Case{50, true, 1, true}, Case{60, false, 0, false}}) {
        SCOPED_TRACE(c.price);
        content::UpgradeData u;
        u.magnet = {{0, 1.f, 10, 0, {0.f, 2.f}, 0}, {c.price, 1.f, 40, 0, {1.f, 2.f}, 0}};
        u.crane = {{100.f, 1.f}, {100.f, 1.f}};
        auto out = content::SimulateBalance(flow, production, u);
        ASSERT_EQ(out.size(), 3u);
        EXPECT_EQ(out[0].junkMoney, 350) << "10 per whole kilogram";
        EXPECT_EQ(out[0].neededLevel, 1);
        EXPECT_EQ(out[0].complete, c.day1Complete);
        EXPECT_EQ(out[0].levelAtEnd, c.levelAfterDay1);
        EXPECT_EQ(out[1].moneyBefore, c.day1Complete ? 350 : 50);
        EXPECT_EQ(out[1].neededCost, c.price);
        EXPECT_EQ(out[1].complete, c.day2Complete);
    }
}

using BrokenUpgradesTest = gametest::ContentCopyTest;

TEST_F(BrokenUpgradesTest, ErrorsNameTheFileAndTheField) {
    struct Case {
        const char* from;
        const char* to;
        const char* expected;
    };
    const Case cases[] = {
        {"\"craneID\": 2, \"upgradeIndex\": [4, 5]", "\"craneID\": 3, \"upgradeIndex\": [4, 5]",
         "magnet[14].craneID: crane 3 is not a crane template"},
        {"\"price\": 400, ", "\"price\": -1, ", "magnet[2].price: -1 is outside"},
        {"\"maxWeight\": 25,", "\"maxWeight\": 20,",
         "magnet[2].maxWeight: expected more than the level before"},
        {"\"upgradeIndex\": [2, 5]", "\"upgradeIndex\": [2, 2]",
         "magnet[2].upgradeIndex: expected the steps taken below"},
        {"\"craneID\": 1, \"upgradeIndex\": [0, 5]", "\"craneID\": 1, \"upgradeIndex\": [1, 5]",
         "magnet[5].upgradeIndex[0]: expected 0 on the first level of a crane"},
        {"\"upgradeIndex\": [3, 5], \"icon\": 0", "\"upgradeIndex\": [4, 5], \"icon\": 0",
         "magnet[3].upgradeIndex: expected [3, 5] after the level before"},
        {"},\n    { \"kgLimit\": 300, \"barValue\": 1.0 }", "}",
         "crane: expected at least as many levels as"},
        {"{ \"kgLimit\": 300, \"barValue\": 1.0 }", "{ \"kgLimit\": 300, \"barValue\": 1.0 },",
         "parse error"},
        {"\"indicatorColor\": \"#4ade80\"", "\"indicatorColor\": \"cyan\"",
         "pad.indicatorColor: expected a colour"},
        {"\"icon\": 2 }", "\"icon\": 3 }", "magnet[10].icon: 3 is outside"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.expected);
        SetUp();
        Edit("upgrades.json", c.from, c.to);
        try {
            content::LoadUpgradeData(dir.string(), content::CraneTemplateCount(dir.string()));
            ADD_FAILURE() << "no error";
        } catch (const content::ContentError& e) {
            std::string what = e.what();
            EXPECT_EQ(what.rfind((dir / "upgrades.json").string() + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
        }
    }
}

// The tightest day is the one whose needed levels take the largest share of the money before it;
// a day that needs levels with nothing saved beats any share, and days that need nothing never count.
TEST(TightestDay, LargestShareOfTheMoneyBefore) {
    auto day = [](int cost, int before) {
        content::BalanceDay d;
        d.neededCost = cost;
        d.moneyBefore = before;
        return d;
    };
    const struct {
        std::vector<content::BalanceDay> days;
        int tightest;
    } cases[] = {
        {{day(0, 0), day(600, 740), day(2900, 3010)}, 2},
        {{day(600, 740), day(100, 1000)}, 0},
        {{day(100, 1000), day(50, 0)}, 1},
        {{day(0, 0), day(0, 500)}, -1},
        {{}, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(content::TightestDay(c.days), c.tightest);
}

}  // namespace
