// Upgrades through the real executable: the developer key M gives money, a replayed drag drives the
// crane onto the pad, touches on the upgrade button where it is drawn buy five levels (the fifth
// completes the first crane's series and swaps in the second crane), and a restart on the same store
// brings back the level and its crane without charging. Screens are read back for the panel's frame,
// its money icon and the crane's paint.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "e2e/picture.h"

namespace {

namespace fs = e2e::fs;
using e2e::CountOf;
using e2e::ReadFile;

constexpr int kWidth = 1280, kHeight = 720;  // the canvas's reference size: one canvas unit per pixel

struct Rgb {
    int r = 0, g = 0, b = 0;
};

Rgb Hex(const std::string& s) {
    unsigned v = unsigned(std::stoul(s.substr(1, 6), nullptr, 16));
    return {int(v >> 16), int((v >> 8) & 0xff), int(v & 0xff)};
}

// Where the upgrade panel draws its parts, from the layout in the content (pixels, origin bottom-left).
struct PanelPlaces {
    float buttonX = 0.f, buttonY = 0.f;  // the button's centre
    float frameX = 0.f;                  // a point on the button's outer frame, at buttonY
    float moneyX = 0.f, moneyY = 0.f;    // the money icon's centre
    Rgb active, inactive, money;
};

PanelPlaces Places() {
    nlohmann::json data =
        nlohmann::json::parse(ReadFile(fs::path(FERROUS_SOURCE_DIR) / "content/data/upgrades.json"));
    const auto& p = data["panel"];
    PanelPlaces out;
    float w = p["button"]["size"][0], h = p["button"]["size"][1], border = p["button"]["border"];
    float left = kWidth / 2.f + float(p["button"]["position"][0]) - w / 2.f;
    float bottom = p["button"]["position"][1];
    out.buttonX = kWidth / 2.f + float(p["button"]["position"][0]);
    out.buttonY = bottom + h / 2.f;
    out.frameX = left + border / 2.f;
    float plateH = p["price"]["size"][1], icon = p["price"]["moneyIcon"];
    out.moneyX = left + border + float(p["price"]["position"][0]) + (plateH - icon) / 2.f + icon / 2.f;
    out.moneyY = bottom + border + float(p["price"]["position"][1]) + plateH / 2.f;
    out.active = Hex(p["colors"]["active"][0]);
    out.inactive = Hex(p["colors"]["inactive"][0]);
    out.money = Hex(p["colors"]["money"]);
    return out;
}

// A screenshot read pixel by pixel from the bottom-left, like the screen.
struct Shot : e2e::Picture {
    Rgb At(float x, float y) const {
        size_t i = (size_t(h - 1 - int(y)) * size_t(w) + size_t(x)) * 3;
        return {px[i], px[i + 1], px[i + 2]};
    }
    bool Near(float x, float y, Rgb c, int tol) const {
        Rgb p = At(x, y);
        return std::abs(p.r - c.r) <= tol && std::abs(p.g - c.g) <= tol && std::abs(p.b - c.b) <= tol;
    }
    // Pixels of the middle of the screen, where the camera keeps the crane, that `is` accepts.
    int CountMiddle(bool (*is)(Rgb)) const {
        int n = 0;
        for (int y = h / 4; y < h * 3 / 4 - 40; ++y)
            for (int x = w * 3 / 8; x < w * 5 / 8; ++x) n += is(At(float(x), float(y))) ? 1 : 0;
        return n;
    }
};

// The first crane is painted blue, the second teal (content/data/cranes.json), whatever the light.
bool Blue(Rgb c) {
    return c.b > c.g + 40 && c.b > c.r + 60;
}
bool Teal(Rgb c) {
    return c.g > c.r + 50 && std::abs(c.g - c.b) < 30;
}

// Writes one integer key into a run's store while no game runs.
bool StoreSet(const fs::path& dataDir, const std::string& key, int value) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open((dataDir / "prefs.sqlite").c_str(), &db) == SQLITE_OK;
    sqlite3_stmt* st = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?, ?)", -1, &st,
                                  nullptr) == SQLITE_OK;
    ok = ok && sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
         sqlite3_bind_int(st, 2, value) == SQLITE_OK && sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ok;
}

class UpgradesE2E : public ::testing::Test {
protected:
    // Money at frame 100, then a drag from frame 150 down and to the right that takes the crane to
    // the pad in the yard's near corner.
    std::string Approach(bool money) const {
        std::string r = money ? "100 key down M\n101 key up M\n" : "";
        return r + "150 touch down 640 300\n151 touch move 690 210\n270 touch up\n";
    }
    std::string Tap(int frame) const {
        return std::to_string(frame) + " touch down " + std::to_string(int(places.buttonX)) + " " +
               std::to_string(int(places.buttonY)) + "\n" + std::to_string(frame + 1) + " touch up\n";
    }
    e2e::RunResult Run(const fs::path& data, int frames, const std::string& replay, const fs::path& shot) {
        fs::path file = scratch.path / ("replay-" + std::to_string(++runs) + ".txt");
        std::ofstream(file) << replay;
        return e2e::RunGame("--headless --dev --width 1280 --height 720 --data-dir " + data.string() +
                            " --frames " + std::to_string(frames) + " --replay " + file.string() +
                            " --screenshot " + shot.string());
    }

    e2e::ScratchDir scratch{"upgrades"};
    PanelPlaces places = Places();
    int runs = 0;
};

TEST_F(UpgradesE2E, BuyingOnThePadChargesSavesReportsAndSwapsTheCrane) {
    fs::path data = scratch.path / "data";
    std::string replay = Approach(true);
    for (int i = 0; i < 5; ++i) replay += Tap(300 + 20 * i);
    ASSERT_EQ(Run(data, 440, replay, scratch.path / "bought.png").code, 0);

    auto store = e2e::ReadStore(data);
    EXPECT_EQ(e2e::StoreInt(store, "magnetUpgradeIndex"), 5);
    EXPECT_EQ(e2e::StoreInt(store, "money"), 100000 - (200 + 400 + 600 + 800 + 900));
    std::string log = ReadFile(data / "ferrous.log");
    std::string outbox = ReadFile(data / "analytics.jsonl");
    // Each purchase reports the money held before its price was taken.
    const char* before[] = {"100000", "99800", "99400", "98800", "98000"};
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        std::string upgrade = "Upgrade_" + std::to_string(level);
        std::string money = before[level - 1];
        EXPECT_EQ(CountOf(log, "////Remainder_before_upgrade " + upgrade + " " + money + "\n"), 1) << log;
        EXPECT_EQ(CountOf(outbox, "\"event\":\"Remainder_before_upgrade\",\"params\":{\"" + upgrade +
                                      "\":\"" + money + "\"}"),
                  1);
    }
    Shot bought;
    ASSERT_TRUE(bought.Load(scratch.path / "bought.png"));
    EXPECT_GT(bought.CountMiddle(Teal), 2000) << "the second crane stands on the pad";
    EXPECT_LT(bought.CountMiddle(Blue), 200) << "the first crane is gone";

    // A restart on the same store: the level and its crane come back, nothing is charged or reported.
    ASSERT_EQ(Run(data, 151, "", scratch.path / "restart.png").code, 0);
    store = e2e::ReadStore(data);
    EXPECT_EQ(e2e::StoreInt(store, "magnetUpgradeIndex"), 5);
    EXPECT_EQ(e2e::StoreInt(store, "money"), 97100);
    EXPECT_EQ(CountOf(ReadFile(data / "ferrous.log"), "Remainder_before_upgrade"), 5);
    Shot restart;
    ASSERT_TRUE(restart.Load(scratch.path / "restart.png"));
    EXPECT_GT(restart.CountMiddle(Teal), 2000) << "the second crane at the spawn point";
    EXPECT_LT(restart.CountMiddle(Blue), 200);
}

// The panel opens with a frame that tells whether the next level is affordable, and at the last
// level the money icon is gone.
struct PanelCase {
    const char* name;
    bool money;
    int savedLevel;
    bool affordable, moneyIcon;
};

// Test lists and failures name the case, not its bytes.
void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << c.name;
}

class UpgradePanelE2E : public UpgradesE2E, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(UpgradePanelE2E, FrameAndMoneyIconTellTheOffer) {
    const PanelCase& c = GetParam();
    fs::path data = scratch.path / "data";
    if (c.savedLevel) {
        // A store that already holds the level, as a long game leaves it.
        ASSERT_EQ(e2e::RunGame("--headless --frames 2 --data-dir " + data.string()).code, 0);
        ASSERT_TRUE(StoreSet(data, "magnetUpgradeIndex", c.savedLevel));
    }
    fs::path shot = scratch.path / "panel.png";
    ASSERT_EQ(Run(data, 310, Approach(c.money), shot).code, 0);
    Shot p;
    ASSERT_TRUE(p.Load(shot));
    EXPECT_TRUE(p.Near(places.frameX, places.buttonY, c.affordable ? places.active : places.inactive, 12));
    EXPECT_EQ(p.Near(places.moneyX, places.moneyY, places.money, 30), c.moneyIcon);
    EXPECT_EQ(e2e::StoreInt(e2e::ReadStore(data), "magnetUpgradeIndex"), c.savedLevel)
        << "looking buys nothing";
}

INSTANTIATE_TEST_SUITE_P(Offers, UpgradePanelE2E,
                         ::testing::Values(PanelCase{"affordable", true, 0, true, true},
                                           PanelCase{"unaffordable", false, 0, false, true},
                                           PanelCase{"max", true, 14, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
