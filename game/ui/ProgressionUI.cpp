/*
 * Builds a row of markers by cloning a template, styles each by its place relative to the current
 * index, then plays the row in and out. Init prepares the markers that Show reveals; Show itself
 * touches just the container and the canvas group. The current marker carries an endless size
 * tween, so a rebuild stops tweens before it destroys old copies. Unset handles are tolerated, and
 * the part that needs them is skipped.
 */
#include "game/ui/ProgressionUI.h"

#include <algorithm>
#include <string>

#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/progression/LevelController.h"

namespace game {

namespace {
engine::UIRect* MarkerRect(engine::Transform& item) {
    return item.childCount() > 0 ? item.GetChild(0)->gameObject().GetComponent<engine::UIRect>() : nullptr;
}

void SetChildActive(engine::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}
}  // namespace

void ProgressionUI::Init(int itemCount, int indexCurrent, engine::Sprite iconNextStage) {
    // An index equal to itemCount is allowed and leaves no current marker: with 5 items and index
    // 7 the clamp gives 5, and all five are drawn as finished. The inner max keeps the upper bound
    // from dropping below 0, which std::clamp does not permit.
    indexCurrent = std::clamp(indexCurrent, 0, std::max(itemCount, 0));
    if (txtDays) txtDays->SetText(std::to_string(LevelController::CurrentLevel()));
    if (imgNextStage && !iconNextStage.empty()) imgNextStage->SetSprite(std::move(iconNextStage));

    if (content) {
        for (engine::Transform* child : content->children()) {
            engine::GameObject& obj = child->gameObject();
            // Old markers are recognised by "Clone" in their name, so the container's other
            // children survive the rebuild.
            if (!obj.Alive() || obj.name().find("Clone") == std::string::npos) continue;
            if (child->childCount() > 0) engine::tween::StopAll(child->GetChild(0));
            engine::Destroy(&obj);
        }
    }
    items.clear();
    if (!itemTemplate || !content) return;
    itemTemplate->SetActive(true);
    for (int i = 0; i < itemCount; ++i) {
        engine::GameObject* copy = engine::Clone(*itemTemplate, content.Get());
        copy->transform().SetLocalPosition(engine::Vec3{0.f});
        copy->transform().SetLocalRotation(engine::kIdentity);
        copy->transform().SetLocalScale(engine::Vec3{1.f});
        items.emplace_back(&copy->transform());
    }
    itemTemplate->SetActive(false);
    // The new markers were added at the end of the container, so the icon's parent is moved behind
    // them again.
    if (imgNextStage && imgNextStage->transform().parent())
        imgNextStage->transform().parent()->SetAsLastSibling();

    for (int i = 0; i < int(items.size()); ++i) {
        engine::UIRect* rect = MarkerRect(*items[size_t(i)]);
        if (!rect) continue;
        engine::Transform& marker = rect->transform();
        auto* image = rect->gameObject().GetComponent<engine::Image>();
        engine::Vec2 size = rect->sizeDelta();
        if (i == indexCurrent) {
            if (image) image->SetColor(colorCurrent);
            if (marker.childCount() > 0) SetChildActive(marker.GetChild(0), true);
            float height = rect->height();
            // Moving the pivot from the centre to the bottom edge would lift the marker by half
            // its height. The shift cancels that, and the pulse then grows upward only: a marker
            // 40 high moves down 20 and swings between 40 and 60.
            rect->SetPivot({0.5f, 0.f});
            rect->SetAnchoredPosition(rect->anchoredPosition() - engine::Vec2{0.f, height * 0.5f});
            engine::tween::SizeTo(*rect, {size.x, size.y * 1.5f}, 0.4f)
                .WithEase(engine::Ease::OutCubic)
                .Looping(-1, engine::LoopMode::BackAndForth);
        } else if (i < indexCurrent) {
            if (image) image->SetColor(colorComplete);
            SetChildActive(marker.Find("checker"), true);
        } else {
            if (image) image->SetColor(colorDefault);
            rect->SetSizeDelta(size * 0.7f);
        }
    }
}

void ProgressionUI::Show(std::function<void()> callback) {
    // A strip shown again before the last one faded replaces it.
    if (content) {
        engine::tween::StopAll(content.Get());
        content->SetLocalScale(engine::Vec3{1.5f});
        engine::tween::ScaleTo(*content, engine::Vec3{1.f}, 0.3f).WithDelay(0.2f);
    }
    // Without a group there is no fade to wait for, so the callback runs before Show returns.
    if (!cg) {
        if (callback) callback();
        return;
    }
    engine::tween::StopAll(cg.Get());
    engine::Handle<engine::CanvasGroup> group = cg;
    // The callback comes about 3.8 s after the call: 0.2 s delay, 0.3 s in, 3 s held, 0.3 s out.
    engine::tween::FadeTo(*cg, 1.f, 0.3f)
        .WithEase(engine::Ease::OutCubic)
        .WithDelay(0.2f)
        .OnDone([group, callback] {
            if (!group) return;
            engine::tween::FadeTo(*group, 0.f, 0.3f)
                .WithEase(engine::Ease::OutCubic)
                .WithDelay(3.f)
                .OnDone([callback] {
                    if (callback) callback();
                });
        });
}

}  // namespace game
