/*
 * Turns upgrades.json into a single UpgradeData value and keeps the copy that the rest of the
 * program reads. Loading walks the JSON through Field, and a value that breaks a rule ends the
 * load with an error at that field. The tables depend on each other: icons are read first, then
 * the magnet levels, which index them, then the crane levels, whose number is measured against the
 * magnet levels. LoadUpgradeData only returns the result; SetUpgrades has to store it before
 * Upgrades shows it.
 */
#include "content/upgrades/upgrade_data.h"

#include "content/base/json_util.h"
#include "content/base/ui_layout.h"

namespace content {

namespace {

// The one shared instance behind Upgrades and SetUpgrades, built on first use. Until SetUpgrades
// runs, its level tables are empty and its panel colour lists have no entries to index.
UpgradeData& CurrentUpgradeData() {
    static UpgradeData data;
    return data;
}

// The 0 to 1000 range keeps the cast to int in bounds. 2.5 becomes 2, which differs from 2.5, so
// it is refused, while 3.0 passes.
int WholeNumber(const Field& f) {
    float v = f.Number(0.f, 1000.f);
    if (v != float(int(v))) f.Fail("expected a whole number");
    return int(v);
}

// Appends one level per row and checks each against the one before, which is still
// data.magnet.back() because the new level is pushed last.
void LoadMagnet(const Field& table, int craneCount, int iconCount, UpgradeData& data) {
    if (table.size() == 0) table.Fail("expected at least one level");
    for (size_t i = 0; i < table.size(); ++i) {
        Field f = table[i];
        MagnetLevel level;
        level.price = f["price"].Int(0, 1000000000);
        level.magnetRadius = f["magnetRadius"].Number(0.01f, 100.f);
        level.maxWeight = f["maxWeight"].Int(0, 100000);
        // Weights must rise strictly: after a level of 50, another 50 is refused and 51 is
        // accepted.
        if (i > 0 && level.maxWeight <= data.magnet.back().maxWeight)
            f["maxWeight"].Fail("expected more than the level before (" +
                                std::to_string(data.magnet.back().maxWeight) + ")");
        level.craneID = f["craneID"].Int();
        if (level.craneID < 0 || level.craneID >= craneCount)
            f["craneID"].Fail("crane " + std::to_string(level.craneID) + " is not a crane template (0 to " +
                              std::to_string(craneCount - 1) + ")");
        // The pair is [steps taken, steps in the series], so a series of three levels runs [0, 3],
        // [1, 3], [2, 3]. A new crane must start at 0; the same crane may also start another
        // series at 0.
        Field index = f["upgradeIndex"];
        if (index.size() != 2) index.Fail("expected [steps taken, steps in the series]");
        int x = WholeNumber(index[0]), y = WholeNumber(index[1]);
        if (x >= y) index.Fail("expected the steps taken below the steps in the series");
        bool newCrane = i == 0 || level.craneID != data.magnet.back().craneID;
        if (newCrane && x != 0) index[0].Fail("expected 0 on the first level of a crane");
        // Within a series the button fills one more tile per level and keeps the row.
        if (x != 0) {
            // Here x is above 0, which the check above rules out for the first level, so back()
            // has a level to return.
            engine::Vec2 before = data.magnet.back().upgradeIndex;
            if (x != int(before.x) + 1 || y != int(before.y))
                index.Fail("expected [" + std::to_string(int(before.x) + 1) + ", " +
                           std::to_string(int(before.y)) + "] after the level before");
        }
        level.upgradeIndex = {float(x), float(y)};
        level.icon = f["icon"].Int(0, iconCount - 1);
        data.magnet.push_back(level);
    }
}

// A longer table than the magnet's is accepted and kept whole; a shorter one is refused.
void LoadCrane(const Field& table, size_t magnetCount, UpgradeData& data) {
    if (table.size() < magnetCount)
        table.Fail("expected at least as many levels as \"magnet\" (" + std::to_string(magnetCount) + ")");
    for (size_t i = 0; i < table.size(); ++i) {
        Field f = table[i];
        CraneLevel level;
        level.kgLimit = f["kgLimit"].Number(0.01f, 100000.f);
        level.barValue = f["barValue"].Number(0.f, 1.f);
        data.crane.push_back(level);
    }
}

void LoadIcons(const Field& icons, UpgradeData& data) {
    if (icons.size() == 0) icons.Fail("expected at least one crane picture");
    for (size_t i = 0; i < icons.size(); ++i) {
        Field f = icons[i];
        CraneIcon icon;
        Field bg = f["background"];
        if (bg.size() != 2) bg.Fail("expected two colours, top and bottom");
        icon.background = {bg[0].Color(), bg[1].Color()};
        icon.body = f["body"].Color();
        icon.cab = f["cab"].Color();
        icon.arm = f["arm"].Color();
        icon.magnet = f["magnet"].Color();
        icon.reach = f["reach"].Number(0.2f, 1.f);
        data.icons.push_back(icon);
    }
}

// The exact count matters because BuildButton reads entries 0, 1 and 2 of the inactive list
// without checking its length.
std::vector<engine::Color> Colors(const Field& f, size_t count) {
    if (f.size() != count) f.Fail("expected " + std::to_string(count) + " colours");
    std::vector<engine::Color> out;
    for (size_t i = 0; i < count; ++i) out.push_back(f[i].Color());
    return out;
}

void LoadPanel(const Field& p, UpgradePanelLayout& l) {
    l.stripSize = ReadSize(p["strip"]["size"]);
    l.buttonPosition = p["button"]["position"].Vec2();
    l.buttonSize = ReadSize(p["button"]["size"]);
    l.border = p["button"]["border"].Number(0.f, 100.f);
    l.iconPosition = p["icon"]["position"].Vec2();
    l.iconSize = ReadSize(p["icon"]["size"]);
    l.caption = p["caption"]["text"].String();
    l.captionSize = ReadFontSize(p["caption"]["fontSize"]);
    l.captionPosition = p["caption"]["position"].Vec2();
    l.captionBox = ReadSize(p["caption"]["size"]);
    Field gain = p["gain"];
    // Both gain texts are stored with their "{0}" and "{1}" placeholders still in them.
    l.gainMagnet = gain["magnet"].String();
    l.gainCrane = gain["crane"].String();
    l.gainSize = ReadFontSize(gain["fontSize"]);
    l.gainPosition = gain["position"].Vec2();
    l.gainBox = ReadSize(gain["size"]);
    Field tiles = p["tiles"];
    l.tilesPosition = tiles["position"].Vec2();
    l.tilesSize = ReadSize(tiles["size"]);
    l.tileSize = ReadSize(tiles["tile"]);
    l.tileSpacing = tiles["spacing"].Number(0.f, 200.f);
    l.tileFillInset = tiles["fillInset"].Number(0.f, 50.f);
    Field price = p["price"];
    l.pricePosition = price["position"].Vec2();
    l.priceSize = ReadSize(price["size"]);
    l.priceFontSize = ReadFontSize(price["fontSize"]);
    // BuildButton derives the padding of the price plate from this size and the plate's height.
    l.moneyIconSize = price["moneyIcon"].Number(1.f, 400.f);
    Field card = p["card"];
    l.cardTop = card["top"].Number();
    l.cardSize = ReadSize(card["size"]);
    l.cardIcon = card["icon"].Number(1.f, 1000.f);
    l.cardFontSize = ReadFontSize(card["fontSize"]);
    l.cardUnitFontSize = ReadFontSize(card["unitFontSize"]);
    l.cardUnit = card["unit"].String();
    Field c = p["colors"];
    l.colorsActive = Colors(c["active"], 3);
    l.colorsInactive = Colors(c["inactive"], 3);
    l.tileEmpty = c["tileEmpty"].Color();
    l.tileFill = c["tileFill"].Color();
    l.text = c["text"].Color();
    l.gain = c["gain"].Color();
    l.money = c["money"].Color();
    l.card = c["card"].Color();
    l.cardBorder = c["cardBorder"].Color();
}

}  // namespace

// Everything is gathered in a local value, so a load that fails leaves the data set earlier by
// SetUpgrades untouched.
UpgradeData LoadUpgradeData(const std::string& contentDir, int craneCount) {
    UpgradeData data;
    Field root = Field::ReadFile(contentDir + "/upgrades.json");

    Field pad = root["pad"];
    data.pad.position = pad["position"].Vec3();
    data.pad.size = pad["size"].Number(0.5f, 20.f);
    data.pad.indicatorColor = pad["indicatorColor"].Color();
    data.pad.base = pad["colors"]["base"].Color();
    data.pad.border = pad["colors"]["border"].Color();
    data.pad.marks = pad["colors"]["marks"].Color();

    LoadIcons(root["icons"], data);
    // The icon count must be final here: with three icons, a level may name 0 to 2.
    LoadMagnet(root["magnet"], craneCount, int(data.icons.size()), data);
    LoadCrane(root["crane"], data.magnet.size(), data);
    LoadPanel(root["panel"], data.panel);
    return data;
}

// The reference stays valid when SetUpgrades runs again, but references to single levels or icons
// inside it do not.
const UpgradeData& Upgrades() {
    return CurrentUpgradeData();
}

void SetUpgrades(UpgradeData data) {
    CurrentUpgradeData() = std::move(data);
}

}  // namespace content
