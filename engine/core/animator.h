#pragma once
// An animation controller's state as the game sees it: named integer parameters and a playback
// speed. Whatever plays the figure's poses reads them.
#include <map>
#include <string>

#include "engine/core/component.h"

namespace engine {

class Animator final : public Component {
public:
    int GetInteger(const std::string& name) const {
        auto it = integers_.find(name);
        return it == integers_.end() ? 0 : it->second;
    }
    void SetInteger(const std::string& name, int value) { integers_[name] = value; }

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

private:
    std::map<std::string, int> integers_;
    float speed_ = 1.f;
};

}  // namespace engine
