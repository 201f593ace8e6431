#pragma once
// A marker of the yard shown while its day is being set up and hidden once the day is on.
#include "engine/core/component.h"

namespace game {

class UnlockedIndicator : public engine::Component {
public:
    void Show(int day);
    void Hide();
    void OnFrame() override;

    int _day = 0;
};

}  // namespace game
