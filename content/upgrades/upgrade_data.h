#pragma once
// The upgrade levels (upgrades.json): the magnet table and the crane table, the crane pictures of
// the upgrade button, the pad in the yard and the upgrade panel's looks. Loaded and checked once at
// boot.
#include <string>
#include <vector>

#include "content/flow/flow_data.h"
#include "engine/core/color.h"
#include "engine/core/vector.h"

namespace content {

struct MagnetLevel {
    int price = 0;
    float magnetRadius = 1.f;
    int maxWeight = 0;
    int craneID = 0;
    engine::Vec2 upgradeIndex{0.f};
    int icon = 0;  // into UpgradeData::icons
};

struct CraneLevel {
    float kgLimit = 100.f;
    float barValue = 1.f;
};

// A generated crane picture: a side view on a gradient.
struct CraneIcon {
    Gradient background;
    engine::Color body, cab, arm, magnet;
    float reach = 0.6f;  // how far the arm stretches, 0..1 of the picture
};

struct UpgradePad {
    engine::Vec3 position{0.f};
    float size = 2.4f;  // side of the square, metres
    engine::Color indicatorColor = engine::Color::White();
    engine::Color base, border, marks;
};

// Placements are canvas units; positions are offsets from the corner or centre each part hangs on.
struct UpgradePanelLayout {
    engine::Vec2 stripSize{700.f, 200.f};
    engine::Vec2 buttonPosition{0.f}, buttonSize{640.f, 170.f};
    float border = 6.f;
    engine::Vec2 iconPosition{0.f}, iconSize{138.f};
    std::string caption;
    float captionSize = 30.f;
    engine::Vec2 captionPosition{0.f}, captionBox{300.f, 36.f};
    // What the next level gives, beside the caption: "{0}" and "{1}" stand for the magnet's class now
    // and then, or for the new crane's load limit.
    std::string gainMagnet, gainCrane;
    float gainSize = 24.f;
    engine::Vec2 gainPosition{0.f}, gainBox{290.f, 36.f};
    engine::Color gain;
    engine::Vec2 tilesPosition{0.f}, tilesSize{440.f, 34.f}, tileSize{74.f, 30.f};
    float tileSpacing = 10.f, tileFillInset = 3.f;
    engine::Vec2 pricePosition{0.f}, priceSize{300.f, 62.f};
    float priceFontSize = 44.f, moneyIconSize = 46.f;
    float cardTop = 0.f;
    engine::Vec2 cardSize{180.f, 220.f};
    float cardIcon = 120.f, cardFontSize = 46.f, cardUnitFontSize = 24.f;
    std::string cardUnit;
    std::vector<engine::Color> colorsActive, colorsInactive;  // outer frame, inner frame, price plate
    engine::Color tileEmpty, tileFill, text, money, card, cardBorder;
};

struct UpgradeData {
    std::vector<MagnetLevel> magnet;
    std::vector<CraneLevel> crane;
    std::vector<CraneIcon> icons;
    UpgradePad pad;
    UpgradePanelLayout panel;
};

// Reads upgrades.json below `contentDir`; crane ids must index the `craneCount` crane templates.
// Throws ContentError naming the file and the field.
UpgradeData LoadUpgradeData(const std::string& contentDir, int craneCount);

const UpgradeData& Upgrades();
void SetUpgrades(UpgradeData data);

}  // namespace content
