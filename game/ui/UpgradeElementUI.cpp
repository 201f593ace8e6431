/*
 * Shows one upgrade offer: price, icon, frame colours and a row of tiles, filled up to the number
 * bought. Init applies an offer at once, while InitDelayed locks the button and applies it later;
 * either one cancels an offer still waiting. Apply stores the index and affordability that the
 * press handler reads afterwards. A press travels from the button through OnUpgrade to
 * AnimateTile, which fills the next tile in place, so later offers can keep the existing row.
 */
#include "game/ui/UpgradeElementUI.h"

#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/common/BindToOwner.h"

namespace game {

namespace {
constexpr float kPopFrom = 0.7f;
constexpr float kPopTime = 0.5f;
constexpr float kPopOvershoot = 15.f;

// Children still standing: destroyed ones stay in the hierarchy until the frame ends.
std::vector<engine::Transform*> LiveChildren(const engine::Transform& parent) {
    std::vector<engine::Transform*> out;
    for (engine::Transform* child : parent.children())
        if (child->gameObject().Alive()) out.push_back(child);
    return out;
}

// The mark is the tile's second child; a tile with fewer children has none and is left as it is.
engine::Image* FillMark(const engine::Transform& tile) {
    return tile.childCount() > 1 ? tile.GetChild(1)->gameObject().GetComponent<engine::Image>() : nullptr;
}

void Pop(engine::Transform& t) {
    // Two scale tweens on one transform would fight over it, so the earlier pop is stopped before
    // the scale is reset.
    engine::tween::StopAll(&t);
    t.SetLocalScale(engine::Vec3{kPopFrom});
    engine::tween::ScaleTo(t, 1.f, kPopTime).WithEase(engine::Ease::OutBack, kPopOvershoot);
}
}  // namespace

void UpgradeElementUI::OnEnable() {
    if (!btnUpgrade) return;
    btnUpgrade->AddListener(BindToOwner(this, [](UpgradeElementUI* self) {
        if (!self->OnUpgrade.empty()) self->OnUpgrade.Invoke();
    }));
}

void UpgradeElementUI::OnDisable() {
    // Pairs with OnEnable, so switching the object off and on does not leave two handlers on the
    // button. Listeners added to it elsewhere go too.
    if (btnUpgrade) btnUpgrade->RemoveAllListeners();
}

void UpgradeElementUI::Init(bool affordable, bool lastUpgrade, int totalCount, int upgradeCount,
                            const std::string& price, const engine::Sprite& upgradeIcon) {
    // An offer shown now replaces one still waiting to be shown.
    _delayedInit.Stop();
    Apply(affordable, lastUpgrade, totalCount, upgradeCount, price, upgradeIcon);
}

void UpgradeElementUI::InitDelayed(bool affordable, bool lastUpgrade, int totalCount, int upgradeCount,
                                   const std::string& price, const engine::Sprite& upgradeIcon) {
    _delayedInit.Stop();
    // Keeps the old offer from being pressed during the wait; Apply sets the button's state anew.
    if (btnUpgrade) btnUpgrade->SetInteractable(false);
    _delayedInit =
        engine::tween::CallAfter(kDelayedInit,
                                 BindToOwner(this, &UpgradeElementUI::Apply, affordable, lastUpgrade,
                                             totalCount, upgradeCount, price, upgradeIcon),
                                 true)
            .BindTo(this);
}

void UpgradeElementUI::Apply(bool affordable, bool lastUpgrade, int totalCount, int upgradeCount,
                             const std::string& price, const engine::Sprite& upgradeIcon) {
    upgradeIndex = upgradeCount;
    canUpgrade = affordable;
    if (txtMoney) txtMoney->SetText(price);
    if (txtGain) txtGain->SetText(gain);
    if (imgIcon) imgIcon->SetSprite(upgradeIcon);
    // Apply runs for each offer, so the listener is added only while the event has none. Otherwise
    // one press would animate the tile several times.
    if (OnUpgrade.empty()) {
        OnUpgrade.AddListener(BindToOwner(this, [](UpgradeElementUI* self) {
            if (self->canUpgrade) self->AnimateTile();
        }));
    }
    // Has to precede the button and the colours, which both follow canUpgrade.
    if (lastUpgrade) {
        canUpgrade = false;
        if (imgMoney) imgMoney->gameObject().SetActive(false);
    }
    if (btnUpgrade) btnUpgrade->SetInteractable(canUpgrade);
    const std::vector<engine::Color>& colors = canUpgrade ? colorsActive : colorsInctive;
    for (size_t i = 0; i < imgFrames.size() && i < colors.size(); ++i)
        if (imgFrames[i]) imgFrames[i]->SetColor(colors[i]);

    if (!tileContainer) return;
    // A row already standing is kept for any count but 0, and the icon does not pop either. Count
    // 0 starts a fresh row, and an empty container is filled whatever the count.
    if (upgradeCount != 0 && !LiveChildren(tileContainer->transform()).empty()) return;
    RebuildTiles(totalCount, upgradeCount);
}

void UpgradeElementUI::RebuildTiles(int totalCount, int upgradeCount) {
    AnimateIcon();
    engine::Transform& container = tileContainer->transform();
    // Every live child goes, so the template must sit outside this container.
    for (engine::Transform* child : LiveChildren(container)) engine::Destroy(&child->gameObject());
    if (!tileTemplate) return;
    tileTemplate->SetActive(true);
    for (int i = 0; i < totalCount; ++i) {
        engine::GameObject* tile = engine::Clone(*tileTemplate, &container);
        tile->transform().SetLocalPositionAndRotation(engine::Vec3{0.f}, engine::Quat{1.f, 0.f, 0.f, 0.f});
        tile->transform().SetLocalScale(engine::Vec3{1.f});
        if (i < upgradeCount)
            if (engine::Image* mark = FillMark(tile->transform())) mark->SetEnabled(true);
    }
    tileTemplate->SetActive(false);
}

void UpgradeElementUI::AnimateIcon() {
    if (imgIcon) Pop(imgIcon->transform());
}

void UpgradeElementUI::AnimateTile() {
    if (!tileContainer) return;
    std::vector<engine::Transform*> tiles = LiveChildren(tileContainer->transform());
    // The index equals the number bought, which makes it the first unfilled tile: with 2 bought,
    // tiles 0 and 1 are filled and the press fills tile 2. With all bought it lies past the end
    // and nothing happens.
    if (upgradeIndex < 0 || upgradeIndex >= int(tiles.size())) return;
    engine::Image* mark = FillMark(*tiles[size_t(upgradeIndex)]);
    if (!mark) return;
    mark->SetEnabled(true);
    // Read before the mark turns white, since this is the colour the flash fades back to.
    engine::Color color = mark->color();
    mark->SetColor(engine::Color::White());
    Pop(mark->transform());
    engine::tween::ColorTo(*mark, color, kPopTime).WithEase(engine::Ease::OutCubic);
}

}  // namespace game
