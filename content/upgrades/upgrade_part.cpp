/*
 * Connects the loaded upgrade data to the main scene. UpgradesPart supplies two hooks: load fills
 * the shared data, and buildMain reads it, so load has to come first. BuildUpgradesMain looks up
 * the upgrade zone and the upgrade panel on objects that already exist; the zone receives the
 * level tables, the collider and the pad model, the panel its button and card. The widgets made
 * here are handed over as pointers in the fields of the game's own components.
 */
#include "content/upgrades/upgrade_part.h"

#include "content/base/looks.h"
#include "content/upgrades/upgrade_data.h"
#include "content/upgrades/upgrade_looks.h"
#include "content/vehicles/crane_data.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/row_layout.h"
#include "game/common/Resource.h"
#include "game/ui/UIManager.h"
#include "game/ui/UpgradeElementUI.h"
#include "game/ui/UpgradeInfoUI.h"
#include "game/ui/UpgradePanel.h"
#include "game/upgrades/UpgradeZone.h"
#include "game/vehicles/Player.h"

namespace content {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Height of the pad's collision box, in the same units as the pad's size.
constexpr float kPadTriggerHeight = 3.f;

// Stretches a child over its parent, then draws both corners in by the given amount. A 640 x 170
// button with a border of 6 leaves an inner area of 628 x 158.
GameObject* Inset(const std::string& name, GameObject* parent, float by) {
    GameObject* obj = UIFill(name, parent);
    auto* rect = obj->GetComponent<engine::UIRect>();
    rect->SetOffsetMin(Vec2{by});
    rect->SetOffsetMax(Vec2{-by});
    return obj;
}

// Copies the tables into the game's own structures. Both lists are cleared first, so filling the
// same zone again replaces the levels and does not append to them.
void FillZone(game::UpgradeZone& zone, const UpgradeData& data) {
    std::vector<engine::Sprite> icons;
    // One sprite is made per picture, not per level, so levels naming the same icon reuse it.
    for (const CraneIcon& icon : data.icons) icons.push_back(CraneIconSprite(icon));
    zone.magnetUpgrades.clear();
    for (const MagnetLevel& m : data.magnet) {
        game::MagnetUpgrade level;
        level.price = m.price;
        level.magnetRadius = m.magnetRadius;
        level.maxWeight = m.maxWeight;
        level.craneID = m.craneID;
        level.upgradeIndex = m.upgradeIndex;
        // No range check is needed here, because LoadMagnet has already refused indices outside
        // the icon list.
        level.vehicleIcon = icons[size_t(m.icon)];
        zone.magnetUpgrades.push_back(level);
    }
    zone.craneUpgrades.clear();
    // The braces fill the game's struct by position, so load limit and bar value must keep this
    // order.
    for (const CraneLevel& c : data.crane) zone.craneUpgrades.push_back({c.kgLimit, c.barValue});
    zone.indicatorColor = data.pad.indicatorColor;
    // The gain texts are passed on with their placeholders unfilled.
    zone.gainMagnet = data.panel.gainMagnet;
    zone.gainCrane = data.panel.gainCrane;
}

void BuildPad(game::UpgradeZone& zone, const UpgradeData& data) {
    GameObject& obj = zone.gameObject();
    obj.transform().SetPosition(data.pad.position);
    // Centring the box at half its height makes it start at the pad's own level: with a height of
    // 3 it spans 0 to 3.
    obj.AddComponent<engine::BoxCollider>(Vec3{data.pad.size, kPadTriggerHeight, data.pad.size},
                                          Vec3{0.f, kPadTriggerHeight * 0.5f, 0.f}, true);
    BuildPadModel(&obj, data.pad);
}

// The upgrade button: frame, icon, caption, tile row, price plate with the money icon.
game::UpgradeElementUI* BuildButton(GameObject* strip, const UpgradePanelLayout& l) {
    GameObject* obj = UIObject("UpgradeButton", strip, {0.5f, 0.f}, {0.5f, 0.f}, {0.5f, 0.f},
                               l.buttonPosition, l.buttonSize);
    // The frames are added to imgFrames as outer frame, inner frame, price plate. That is the
    // order of the entries in both colour lists, so a frame added or moved here needs the lists
    // changed to match.
    auto* element = obj->AddComponent<game::UpgradeElementUI>();
    element->imgFrames.emplace_back(AddImage(obj, l.colorsInactive[0]));
    element->btnUpgrade = obj->AddComponent<engine::Button>();
    GameObject* inner = Inset("Inner", obj, l.border);
    element->imgFrames.emplace_back(AddImage(inner, l.colorsInactive[1]));
    // The pictures inside the button give up raycasts, so that they do not catch the pointer in
    // place of the outer frame, which shares its object with the Button.
    element->imgFrames.back()->SetRaycastTarget(false);

    GameObject* icon =
        UIObject("Icon", inner, {0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, l.iconPosition, l.iconSize);
    element->imgIcon = AddImage(icon, engine::Color::White());
    element->imgIcon->SetRaycastTarget(false);

    GameObject* caption =
        UIObject("Caption", inner, {0.f, 1.f}, {0.f, 1.f}, {0.f, 1.f}, l.captionPosition, l.captionBox);
    AddText(caption, l.caption, l.captionSize, l.text, true, engine::TextAlign::MiddleLeft);
    GameObject* gain = UIObject("Gain", inner, {1.f, 1.f}, {1.f, 1.f}, {1.f, 1.f}, l.gainPosition, l.gainBox);
    // Starts empty, unlike the caption, whose text comes straight from the content.
    element->txtGain = AddText(gain, "", l.gainSize, l.gain, true, engine::TextAlign::MiddleRight);

    GameObject* tiles =
        UIObject("Tiles", inner, {0.f, 1.f}, {0.f, 1.f}, {0.f, 1.f}, l.tilesPosition, l.tilesSize);
    auto* row = tiles->AddComponent<engine::HorizontalRow>();
    row->spacing = l.tileSpacing;
    // The row's rectangle is what the element gets as the parent for its tiles; the template
    // itself hangs on the inner frame and so takes no place in the row.
    element->tileContainer = tiles->GetComponent<engine::UIRect>();
    // The tile template waits beside the row, switched off; its second child is the fill mark.
    GameObject* tile =
        UIObject("Tile", inner, {0.f, 1.f}, {0.f, 1.f}, {0.f, 1.f}, l.tilesPosition, l.tileSize);
    // Empty has to be created before Fill, since the fill mark is found by its place among the
    // children.
    AddImage(UIFill("Empty", tile), l.tileEmpty)->SetRaycastTarget(false);
    auto* fill = AddImage(Inset("Fill", tile, l.tileFillInset), l.tileFill);
    fill->SetRaycastTarget(false);
    // Only the image is disabled, not its object, so enabling the image is enough to show a step
    // as taken.
    fill->SetEnabled(false);
    tile->SetActive(false);
    element->tileTemplate = tile;

    GameObject* plate =
        UIObject("Price", inner, {0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, l.pricePosition, l.priceSize);
    element->imgFrames.emplace_back(AddImage(plate, l.colorsInactive[2]));
    element->imgFrames.back()->SetRaycastTarget(false);
    // Centres the money icon in height and reuses the same gap at its left. A plate 62 high with
    // an icon of 46 gives 8.
    float pad = (l.priceSize.y - l.moneyIconSize) * 0.5f;
    GameObject* money =
        UIObject("Money", plate, {0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {pad, 0.f}, Vec2{l.moneyIconSize});
    element->imgMoney = AddImage(money, l.money, DiscSprite());
    element->imgMoney->SetRaycastTarget(false);
    GameObject* price = UIObject("Text", plate, {0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
    // The text spans the plate except for the icon and a gap on either side of it: 8 + 46 + 8 = 62
    // from the left edge.
    price->GetComponent<engine::UIRect>()->SetOffsetMin({pad * 2.f + l.moneyIconSize, 0.f});
    element->txtMoney = AddText(price, "0", l.priceFontSize, l.text, true, engine::TextAlign::MiddleLeft);

    // The frames were created in the inactive colours above; the element gets both sets so it can
    // switch between them.
    element->colorsActive = l.colorsActive;
    element->colorsInctive = l.colorsInactive;
    return element;
}

// The card template: a framed picture with the weight under it; cloned per unlocked junk type.
game::UpgradeInfoUI* BuildCard(GameObject* top, const UpgradePanelLayout& l) {
    GameObject* obj =
        UIObject("UpgradeInfo", top, {0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, l.cardSize);
    auto* card = obj->AddComponent<game::UpgradeInfoUI>();
    card->rect = obj->GetComponent<engine::UIRect>();
    card->canvasGroup = obj->AddComponent<engine::CanvasGroup>();
    // The whole card lets the pointer through, whatever its single images do.
    card->canvasGroup->SetBlocksPointer(false);
    AddImage(obj, l.cardBorder)->SetRaycastTarget(false);
    // The inset of 4 leaves the border picture showing as a frame of that width.
    AddImage(Inset("Back", obj, 4.f), l.card)->SetRaycastTarget(false);
    GameObject* icon =
        UIObject("Icon", obj, {0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -14.f}, Vec2{l.cardIcon});
    card->imgIcon = AddImage(icon, engine::Color::White());
    // The picture hangs 14 below the top edge, so the weight may start only below 14 plus its
    // height. On a card 220 high with a picture of 120 and a unit font of 24, that leaves 220 -
    // 134 - 32 = 54 for the number.
    float textTop = 14.f + l.cardIcon;
    GameObject* mass = UIObject("Mass", obj, {0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
    auto* massRect = mass->GetComponent<engine::UIRect>();
    massRect->SetOffsetMin({0.f, l.cardUnitFontSize + 8.f});
    massRect->SetOffsetMax({0.f, -textTop});
    card->txtMass = AddText(mass, "0", l.cardFontSize, l.text, true);
    GameObject* unit = UIObject("Unit", obj, {0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}, {0.f, 6.f},
                                {0.f, l.cardUnitFontSize + 4.f});
    AddText(unit, l.cardUnit, l.cardUnitFontSize, l.text);
    // Covers the entire card and is added after the other parts. It starts both fully transparent
    // and disabled, so it shows nothing until the game enables it and gives it some alpha.
    card->imgFade = AddImage(UIFill("Fade", obj), engine::Color{0.f, 0.f, 0.f, 0.f});
    card->imgFade->SetRaycastTarget(false);
    card->imgFade->SetEnabled(false);
    // Switched off because the card serves as a pattern for copies and is not meant to appear
    // itself.
    obj->SetActive(false);
    return card;
}

// Makes two areas under the panel: one at the top edge for the cards and one at the bottom for the
// button. The strip begins at the panel's own hidden height, so it starts out in the position the
// game treats as closed.
void BuildPanel(game::UpgradePanel& panel, const UpgradeData& data) {
    const UpgradePanelLayout& l = data.panel;
    GameObject* root = &panel.gameObject();
    GameObject* top = UIObject("Top", root, {0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, l.cardTop},
                               {l.cardSize.x, l.cardSize.y});
    GameObject* strip = UIObject("Bottom", root, {0.5f, 0.f}, {0.5f, 0.f}, {0.5f, 0.f},
                                 {0.f, game::UpgradePanel::kStripHiddenY}, l.stripSize);
    panel.rectTopPanel = top->GetComponent<engine::UIRect>();
    panel.rectBottomPanel = strip->GetComponent<engine::UIRect>();
    panel.upgradeElementUI = BuildButton(strip, l);
    panel.upgradeInfoUI = BuildCard(top, l);
}

// Zone and panel are handled independently: if an object, its component or the part it should hold
// is absent, that half is skipped and the other is still built.
void BuildUpgradesMain(MainSceneBuild& build) {
    const UpgradeData& data = Upgrades();
    auto* resource = build.resource ? build.resource->GetComponent<game::Resource>() : nullptr;
    if (resource && resource->UpgradeZone()) {
        FillZone(*resource->UpgradeZone(), data);
        BuildPad(*resource->UpgradeZone(), data);
    }
    auto* ui = build.canvas ? build.canvas->GetComponent<game::UIManager>() : nullptr;
    if (ui && ui->UpgradePanel()) BuildPanel(*ui->UpgradePanel(), data);
}

}  // namespace

// Reads the crane data from the directory afresh instead of asking Cranes(), so it gives the count
// without any part having been loaded.
int CraneTemplateCount(const std::string& contentDir) {
    return int(LoadCraneData(contentDir).cranes.size());
}

ContentPart UpgradesPart() {
    ContentPart part;
    part.name = "upgrades";
    part.load = [](const BootSettings& settings) {
        // The vehicles part has loaded the cranes already.
        SetUpgrades(LoadUpgradeData(settings.contentDir, int(Cranes().cranes.size())));
    };
    part.buildMain = BuildUpgradesMain;
    return part;
}

}  // namespace content
