#pragma once
// Keeps its object at the weighted mean position of its sources plus an offset, every frame.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace game {

class PositionConstraint : public engine::Component {
public:
    struct Source {
        engine::Handle<engine::Transform> transform;
        float weight = 1.f;
    };

    void AddSource(engine::Transform* source, float weight) { sources.push_back({source, weight}); }
    void SetTranslationOffset(engine::Vec3 offset) { translationOffset = offset; }
    // Moves the object now; also runs every frame.
    void Apply();

    void OnFrame() override { Apply(); }

    std::vector<Source> sources;
    engine::Vec3 translationOffset{0.f};
};

}  // namespace game
