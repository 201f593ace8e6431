#pragma once
// Base of every panel: fades its canvas group in and out.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/canvas_group.h"

namespace game {

class UIPanel : public engine::Component {
public:
    virtual void Show(bool force);
    virtual void Hide(bool force, bool setActive);
    virtual void Init();

    engine::Handle<engine::CanvasGroup> canvasGroup;
};

}  // namespace game
