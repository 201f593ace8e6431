/*
 * Checks whether the upgrade prices and weight limits fit the junk the locations offer.
 * SimulateBalance plays all days in order with a player who delivers whatever can be lifted and
 * buys each level as soon as the money is there, and records one BalanceDay per day.
 * BalanceProblems, TightestDay, BalanceJson and BalanceTables only read those records, so the
 * simulation comes first; UpgradeProblems needs just the level tables. Nothing here changes the
 * game's own state.
 */
#include "content/upgrades/upgrade_balance.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "game/common/LevelProgress.h"
#include "game/common/WholeKilograms.h"
#include "game/production/Coin.h"

namespace content {

namespace {

constexpr int kMoneyPerKg = game::Coin::kMoneyPerValue;
// Used as a fraction, not a percentage: it is multiplied by a weight below and by 100 for
// printing.
const float kDayComplete = game::LevelProgress::CheckPointPercent();

// A piece lifts when its whole kilograms are in the magnet's class and it fits the crane's limit. The
// limit is that of the level the crane model arrived with: later levels of the same crane reach it
// only when it is spawned again.
bool Liftable(float weight, const MagnetLevel& magnet, float kgLimit) {
    // The magnet is tested on whole kilograms but the crane on the exact weight, so a piece of
    // 100.4 kg fails a crane limit of 100 however it is rounded for the magnet.
    return game::WholeKilograms(weight) <= magnet.maxWeight && weight <= kgLimit;
}

// Finds the lowest level that lifts more than the required share of the day's weight, or -1 if
// none does. It uses each level's own kgLimit, as if the crane had just arrived with it. A day
// without junk also gives -1, since 0 is not more than 0.
int Needed(const std::vector<JunkPiece>& pieces, float total, const UpgradeData& u) {
    for (size_t level = 0; level < u.magnet.size(); ++level) {
        float lifted = 0.f;
        for (const JunkPiece& p : pieces)
            if (Liftable(p.weight, u.magnet[level], u.crane[level].kgLimit)) lifted += p.weight;
        if (lifted > kDayComplete * total) return int(level);
    }
    return -1;
}

}  // namespace

std::vector<BalanceDay> SimulateBalance(const FlowData& flow, const ProductionData& production,
                                        const UpgradeData& u) {
    std::vector<BalanceDay> out;
    // These carry over from day to day and between locations. money is what is left after
    // purchases, earned is everything ever brought in, and level only rises.
    int level = 0, money = 0, earned = 0;
    float kgLimit = u.crane[0].kgLimit;
    for (const LocationData& loc : flow.locations) {
        auto junk = production.junk.find(loc.key);
        if (junk == production.junk.end()) continue;
        for (int d = 0; d < 3; ++d) {
            // Each location present in the junk table must have three days.
            const std::vector<JunkPiece>& pieces = junk->second[size_t(d)];
            BalanceDay day;
            day.location = loc.scene;
            day.day = d;
            for (const JunkPiece& p : pieces) {
                day.junkKg += p.weight;
                day.junkMoney += game::WholeKilograms(p.weight) * kMoneyPerKg;
            }
            day.neededLevel = Needed(pieces, day.junkKg, u);
            if (day.neededLevel >= 0) day.neededMaxWeight = u.magnet[size_t(day.neededLevel)].maxWeight;
            // Starts at 1 because level 0 is what the player begins with. Prices add up, since
            // levels are bought one after another: with 100 for level 1 and 250 for level 2,
            // needing level 2 costs 350.
            for (int l = 1; l <= day.neededLevel; ++l) day.neededCost += u.magnet[size_t(l)].price;
            // The total earned, not the money left, because neededCost is also counted from the
            // very beginning. After earning 500 and spending 350, this is 500 and not 150.
            day.moneyBefore = earned;
            day.levelAtStart = level;

            // Local to the day: pieces left behind are not offered again on the next one.
            std::vector<bool> done(pieces.size(), false);
            float delivered = 0.f;
            // Delivering pays for levels and levels make more pieces liftable, so the passes
            // repeat until neither happens. It ends because each piece is delivered once at most
            // and the levels run out.
            for (bool changed = true; changed;) {
                changed = false;
                for (size_t i = 0; i < pieces.size(); ++i) {
                    if (done[i] || !Liftable(pieces[i].weight, u.magnet[size_t(level)], kgLimit)) continue;
                    done[i] = true;
                    delivered += pieces[i].weight;
                    money += game::WholeKilograms(pieces[i].weight) * kMoneyPerKg;
                    earned += game::WholeKilograms(pieces[i].weight) * kMoneyPerKg;
                    changed = true;
                }
                // Buys as many levels as the money covers: with 400 in hand and prices of 100 and
                // 250, both are bought and 50 remains.
                while (level + 1 < int(u.magnet.size()) && money >= u.magnet[size_t(level + 1)].price) {
                    money -= u.magnet[size_t(level + 1)].price;
                    level += 1;
                    // The limit changes only with a new crane model. With crane IDs 0, 0, 1,
                    // buying level 1 keeps the limit of level 0, and level 2 brings its own.
                    if (u.magnet[size_t(level)].craneID != u.magnet[size_t(level - 1)].craneID)
                        kgLimit = u.crane[size_t(level)].kgLimit;
                    changed = true;
                }
            }
            day.levelAtEnd = level;
            // A day without junk counts as fully delivered, which also avoids dividing by zero.
            day.delivered = day.junkKg > 0.f ? delivered / day.junkKg : 1.f;
            day.complete = day.delivered > kDayComplete;
            out.push_back(day);
        }
    }
    return out;
}

// The first two messages exclude each other, but the unfinished-day message is tested separately,
// so one day can give two lines. Days are stored from 0 and printed from 1. An empty result means
// no problem was found.
std::vector<std::string> BalanceProblems(const std::vector<BalanceDay>& days) {
    std::vector<std::string> out;
    char line[256];
    for (const BalanceDay& d : days) {
        const char* loc = d.location.c_str();
        if (d.neededLevel < 0) {
            std::snprintf(line, sizeof line, "%s day %d: no level lifts %.0f %% of its junk", loc, d.day + 1,
                          double(kDayComplete * 100.f));
            out.push_back(line);
        } else if (d.neededCost > d.moneyBefore) {
            std::snprintf(line, sizeof line,
                          "%s day %d needs levels costing %d in all, more than the %d the days before bring",
                          loc, d.day + 1, d.neededCost, d.moneyBefore);
            out.push_back(line);
        }
        if (!d.complete) {
            std::snprintf(
                line, sizeof line,
                "%s day %d cannot be finished: a player buying every level they can delivers %.0f %%", loc,
                d.day + 1, double(d.delivered * 100.f));
            out.push_back(line);
        }
    }
    return out;
}

std::vector<std::string> UpgradeProblems(const UpgradeData& u) {
    std::vector<std::string> out;
    size_t arrival = 0;  // the level the current crane model arrived with
    for (size_t i = 0; i < u.magnet.size() && i < u.crane.size(); ++i) {
        // With crane IDs 0, 0, 1, level 1 is held against crane[0] and level 2 against crane[2],
        // the same rule the simulation follows when it buys levels.
        if (i > 0 && u.magnet[i].craneID != u.magnet[i - 1].craneID) arrival = i;
        float limit = u.crane[arrival].kgLimit;
        if (float(u.magnet[i].maxWeight) > limit) {
            char line[256];
            std::snprintf(
                line, sizeof line,
                "magnet[%zu].maxWeight: %d kg is more than crane %d can carry (crane[%zu].kgLimit %g, "
                "the limit it arrives with)",
                i, u.magnet[i].maxWeight, u.magnet[i].craneID, arrival, double(limit));
            out.push_back(line);
        }
    }
    return out;
}

// Returns the index of the day whose required levels take the largest share of the money earned
// before it, or -1 if no day has a cost. Needing 300 of 400 (0.75) is tighter than 500 of 1000
// (0.5).
int TightestDay(const std::vector<BalanceDay>& days) {
    int best = -1;
    double bestShare = 0.0;
    for (size_t i = 0; i < days.size(); ++i) {
        const BalanceDay& d = days[i];
        if (d.neededCost <= 0) continue;
        // A cost with no money earned yet has no finite share, so it gets a huge one and outranks
        // ordinary days. On a tie the earlier day stays.
        double share = d.moneyBefore > 0 ? double(d.neededCost) / d.moneyBefore : 1e300;
        if (best < 0 || share > bestShare) {
            best = int(i);
            bestShare = share;
        }
    }
    return best;
}

std::string BalanceJson(const std::vector<BalanceDay>& days, const UpgradeData& u) {
    // The ordered type keeps the keys in the order written here, so the output stays stable and
    // easy to compare.
    nlohmann::ordered_json levels = nlohmann::ordered_json::array(), out = nlohmann::ordered_json::array();
    for (size_t i = 0; i < u.magnet.size(); ++i)
        levels.push_back({{"level", i},
                          {"price", u.magnet[i].price},
                          {"maxWeight", u.magnet[i].maxWeight},
                          {"craneID", u.magnet[i].craneID},
                          {"kgLimit", i < u.crane.size() ? u.crane[i].kgLimit : 0.f}});
    for (const BalanceDay& d : days)
        out.push_back({{"location", d.location},
                       {"day", d.day + 1},
                       {"junkKg", d.junkKg},
                       {"junkMoney", d.junkMoney},
                       {"neededLevel", d.neededLevel},
                       {"neededMaxWeight", d.neededMaxWeight},
                       {"neededCost", d.neededCost},
                       {"moneyBefore", d.moneyBefore},
                       {"levelAtStart", d.levelAtStart},
                       {"levelAtEnd", d.levelAtEnd},
                       {"delivered", d.delivered},
                       {"complete", d.complete}});
    return nlohmann::ordered_json{{"levels", levels}, {"days", out}}.dump(2) + "\n";
}

std::string BalanceTables(const std::vector<BalanceDay>& days, const UpgradeData& u) {
    char line[256];
    std::string out = "| level | price | max kg | crane | kg limit |\n|---|---|---|---|---|\n";
    for (size_t i = 0; i < u.magnet.size(); ++i) {
        // Reads crane by the magnet's index, so the crane table must be at least as long as the
        // magnet table.
        std::snprintf(line, sizeof line, "| %zu | %d | %d | %d | %g |\n", i, u.magnet[i].price,
                      u.magnet[i].maxWeight, u.magnet[i].craneID, double(u.crane[i].kgLimit));
        out += line;
    }
    std::string location;
    for (const BalanceDay& d : days) {
        // A new heading and table start whenever the location changes, so the days must arrive
        // grouped by location, as SimulateBalance delivers them.
        if (d.location != location) {
            location = d.location;
            out += "\n";
            out += "**" + location + "**\n\n";
            out +=
                "| day | junk kg | money it brings | level it needs (max kg) | that level costs in all | "
                "money of the days before | levels held, start to end | delivered |\n";
            out += "|---|---|---|---|---|---|---|---|\n";
        }
        std::string needed = d.neededLevel < 0 ? std::string("none")
                                               : std::to_string(d.neededLevel) + " (" +
                                                     std::to_string(d.neededMaxWeight) + ")";
        std::snprintf(line, sizeof line, "| %d | %.1f | %d | %s | %d | %d | %d to %d | %.0f %% |\n",
                      d.day + 1, double(d.junkKg), d.junkMoney, needed.c_str(), d.neededCost, d.moneyBefore,
                      d.levelAtStart, d.levelAtEnd, double(d.delivered * 100.f));
        out += line;
    }
    return out;
}

}  // namespace content
