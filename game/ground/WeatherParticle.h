#pragma once
// A weather effect that travels with the camera rig, keeping its authored placement as the offset.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace game {

class WeatherParticle : public engine::Component {
public:
    void SetFollowTransform(engine::Transform* follow) {
        _offset = transform().position();
        _follow = follow;
    }
    void OnFrame() override {
        if (_follow) transform().SetPosition(_follow->position() + _offset);
    }

    engine::Handle<engine::Transform> _follow;
    engine::Vec3 _offset{0.f};
};

}  // namespace game
