#pragma once
// Covers the screen while a location loads (the bar follows the load) and while a new day is
// prepared (a fixed 6 s bar under a series of splash pictures).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/Tweens.h"
#include "game/ui/UIPanel.h"

namespace game {

class SceneLoadingPanel : public UIPanel {
public:
    void Init(std::shared_ptr<engine::SceneLoad> asyncOperation, bool firstLoad);
    void Init(std::function<void()> callback);

    float BarWidth() const;
    float OffsetX() const;

    engine::Handle<engine::Text> loadingText;
    engine::Handle<engine::Image> splashImage;
    engine::Sprite firstLoadSplash;
    engine::Sprite locationLoadSplash;
    std::vector<engine::Sprite> dayChangeSplashes;
    engine::Handle<engine::Image> progressBar;
    engine::Handle<engine::Image> barFill;
    TweenId barUpdateTweener;

private:
    void SetBarValue(float value);
    void ForceUpdateBar(float value);
    void UpdateBar(float value);
    void SplashSeries(float duration, float delay);
    engine::Routine FollowLoad(std::shared_ptr<engine::SceneLoad> operation);
};

}  // namespace game
