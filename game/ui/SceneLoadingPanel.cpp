/*
 * Drives one fill bar and one splash image in two modes. With a scene load, a routine polls the
 * progress each frame and a short tween chases it; with a callback, a single linear tween moves
 * the bar directly while copies of the splash fade away one by one. In both, progress from 0 to 1
 * becomes the fill's right-edge offset, running from minus the bar's width when empty to 0 when
 * full.
 */
#include "game/ui/SceneLoadingPanel.h"

#include <sstream>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/ui/ui_rect.h"
#include "game/common/BindToOwner.h"
#include "game/common/UITweens.h"

namespace game {

namespace {
engine::UIRect* RectOf(const engine::Handle<engine::Image>& image) {
    return image ? image->GetComponent<engine::UIRect>() : nullptr;
}
}  // namespace

float SceneLoadingPanel::BarWidth() const {
    auto* rect = RectOf(progressBar);
    return rect ? rect->width() : 0.f;
}

float SceneLoadingPanel::OffsetX() const {
    auto* rect = RectOf(barFill);
    return rect ? rect->offsetMax().x : 0.f;
}

void SceneLoadingPanel::SetBarValue(float value) {
    if (auto* rect = RectOf(barFill)) rect->SetOffsetMax({value, rect->offsetMax().y});
}

void SceneLoadingPanel::ForceUpdateBar(float value) {
    // At 0.25 on a bar 400 wide the offset is -300, which leaves a quarter filled.
    SetBarValue((value - 1.f) * BarWidth());
}

void SceneLoadingPanel::UpdateBar(float value) {
    // The new tween starts from the fill's present offset, so replacing the running one every
    // frame causes no jump.
    KillTween(barUpdateTweener);
    barUpdateTweener = TweenNumber(this, OffsetX(), (value - 1.f) * BarWidth(), 0.2f,
                                   BindToOwner(this, &SceneLoadingPanel::SetBarValue));
}

void SceneLoadingPanel::Init(std::shared_ptr<engine::SceneLoad> asyncOperation, bool firstLoad) {
    if (splashImage) {
        splashImage->SetColor(engine::Color::White());
        splashImage->SetSprite(firstLoad ? firstLoadSplash : locationLoadSplash);
    }
    SetBarValue(-BarWidth());
    if (loadingText) loadingText->SetText(firstLoad ? "Loading" : "Moving to the new branch");
    if (asyncOperation) StartRoutine(FollowLoad(std::move(asyncOperation)));
}

// Taken by value so that the routine's own copy keeps the operation alive across suspensions.
engine::Routine SceneLoadingPanel::FollowLoad(std::shared_ptr<engine::SceneLoad> operation) {
    float last = 0.f;
    while (!operation->isDone) {
        last = operation->progress;
        UpdateBar(last);
        co_await engine::NextFrame{};
    }
    TweenNumber(this, last, 1.f, 0.2f, BindToOwner(this, &SceneLoadingPanel::UpdateBar));
}

void SceneLoadingPanel::Init(std::function<void()> callback) {
    if (loadingText) loadingText->SetText("Bringing new junk");
    SetBarValue(-BarWidth());
    SplashSeries(6.f, 0.2f);
    TweenOptions options;
    options.ease = Ease::Linear;
    options.delay = 0.2f;
    options.onComplete = [callback] {
        if (callback) callback();
    };
    TweenNumber(this, 0.f, 1.f, 6.f, BindToOwner(this, &SceneLoadingPanel::ForceUpdateBar),
                std::move(options));
}

void SceneLoadingPanel::SplashSeries(float duration, float delay) {
    if (!splashImage) return;
    // The copies take their colour from the original, which an earlier series left black. It turns
    // black again after the copying, as the backdrop under the last picture.
    splashImage->SetColor(engine::Color::White());
    engine::Transform& splash = splashImage->transform();
    int index = splash.GetSiblingIndex();
    int n = int(dayChangeSplashes.size());
    for (int k = n - 1; k >= 0; --k) {
        engine::GameObject* copy = engine::Clone(splashImage->gameObject(), splash.parent());
        // Picture 0 gets the highest sibling index, so it is drawn on top and must fade first.
        copy->transform().SetSiblingIndex(index + (n - k));
        auto* image = copy->GetComponent<engine::Image>();
        image->SetSprite(dayChangeSplashes[size_t(k)]);
        std::ostringstream delayText;
        delayText << delay;
        engine::Log::Info(delayText.str());
        engine::Handle<engine::GameObject> handle(copy);
        TweenOptions options;
        // With three pictures, 6 s and a 0.2 s delay, the fades start at 2.2, 4.2 and 6.2 s, each
        // uncovering the picture below.
        options.delay = float(k + 1) * duration / float(n) + delay;
        options.onComplete = [handle] {
            if (handle) engine::Destroy(handle.Get());
        };
        TweenGraphicAlpha(image, 0.f, 0.5f, std::move(options));
    }
    splashImage->SetColor(engine::Color::Black());
}

}  // namespace game
