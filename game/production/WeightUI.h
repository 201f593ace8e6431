#pragma once
// The "+kg" label shown where a piece reached the magnet; floats up, fades and goes.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"

namespace engine {
class Text;
class UIRect;
}  // namespace engine

namespace game {

class WeightUI : public engine::Component {
public:
    // weight in whole kilograms; viewpordPos in viewport fractions (0..1 across the screen).
    void Init(int weight, engine::Vec2 viewpordPos);

    void OnCreate() override;

    engine::Handle<engine::UIRect> rectTransform;
    engine::Handle<engine::Text> text;
};

}  // namespace game
