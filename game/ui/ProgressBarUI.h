#pragma once
// The day's progress bar on the gameplay panel: the fill, a mark at the completion threshold, the
// overall day number, the next location's icon and a percentage counter that ticks while it counts.
#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/platform/audio.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace game {

class ProgressBarUI : public engine::Component {
public:
    void Init(float fillPercent, float checkpointPercent, engine::Sprite icon);
    void Show(float duration);
    void Hide(float duration);
    void OnProgressUpdate(float fillPercent);
    // Without an old value the counter starts from what it shows now.
    void UpdateFill(float fillPercent, std::optional<float> oldPercent, float duration, engine::Ease ease);

    void OnFirstFrame() override;
    void OnDestroy() override;

    engine::Handle<engine::Image> imgFillMask;
    engine::Handle<engine::CanvasGroup> cgBar;
    engine::Handle<engine::UIRect> rectBar;
    engine::Handle<engine::Image> imgIcon;
    engine::Handle<engine::Text> dayText;
    engine::Handle<engine::UIRect> rectCheckPoint;    // optional
    engine::Handle<engine::Text> txtPercent;          // optional
    engine::Handle<engine::AudioSource> audioSource;  // optional
    std::shared_ptr<engine::AudioClip> clip_Counting;

private:
    void SetCounter(float value);

    int _updateSubscription = 0;
    float _counterValue = 0.f;
};

}  // namespace game
