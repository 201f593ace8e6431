#pragma once
// The failure banner: drops in from a large scale while it fades in.
#include "engine/ui/image.h"
#include "game/ui/UIPanel.h"

namespace game {

class GameOverPanel : public UIPanel {
public:
    void Show(bool force) override;

    engine::Handle<engine::Image> fail;
};

}  // namespace game
