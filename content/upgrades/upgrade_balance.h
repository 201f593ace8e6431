#pragma once
// The upgrade balance: a player who delivers everything the crane can lift and buys each level as
// soon as it is affordable, played through every day of every location in order. Shows what each
// day's junk brings, which level it needs and what that level costs, for the content guide and its
// test.
#include <string>
#include <vector>

#include "content/flow/flow_data.h"
#include "content/production/production_data.h"
#include "content/upgrades/upgrade_data.h"

namespace content {

struct BalanceDay {
    std::string location;  // scene name
    int day = 0;           // 0, 1, 2
    float junkKg = 0.f;
    int junkMoney = 0;  // 10 per whole kilogram of every piece
    // The first level whose magnet and crane lift more than the day's 90 %; -1 when none does.
    int neededLevel = -1;
    int neededMaxWeight = 0;
    int neededCost = 0;    // the prices of levels 1 to neededLevel
    int moneyBefore = 0;   // what the days before brought the player, in all
    int levelAtStart = 0;  // the level the player holds when the day begins
    int levelAtEnd = 0;
    float delivered = 0.f;  // share of the day's weight the player delivers
    bool complete = false;  // more than 90 % delivered
};

// One pass through all locations and days from a fresh game.
std::vector<BalanceDay> SimulateBalance(const FlowData& flow, const ProductionData& production,
                                        const UpgradeData& upgrades);
// The index of the day whose needed levels take the largest share of the money the days before
// brought (a day that needs levels and has no money before it is tightest of all); -1 when no day
// needs a level.
int TightestDay(const std::vector<BalanceDay>& days);
// What breaks the balance rules, one line per day: a day that cannot be finished, one no level can
// finish, one whose needed levels cost more than the days before brought.
std::vector<std::string> BalanceProblems(const std::vector<BalanceDay>& days);
// Weight classes a crane cannot carry: a level whose magnet lifts more than the load limit its crane
// model arrives with.
std::vector<std::string> UpgradeProblems(const UpgradeData& upgrades);
// The same figures as JSON, for scripts: {"levels": [{"level", "price", "maxWeight", "craneID",
// "kgLimit"}...], "days": [{"location", "day" (from 1), "junkKg", "junkMoney", "neededLevel",
// "neededMaxWeight", "neededCost", "moneyBefore", "levelAtStart", "levelAtEnd", "delivered",
// "complete"}...]}.
std::string BalanceJson(const std::vector<BalanceDay>& days, const UpgradeData& upgrades);
// The level table, then the balance as Markdown: one table per location, one row per day.
std::string BalanceTables(const std::vector<BalanceDay>& days, const UpgradeData& upgrades);

}  // namespace content
