#pragma once
// A product block worth `value` kilograms: appears at the end of the conveyor, slides out with its
// aura under it, and waits for a collector.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/template.h"

namespace game {

class FinalProductAura;

class FinalProduct : public engine::Component {
public:
    static constexpr float kSlideSeconds = 0.5f;

    int Value() const { return value; }
    void Play();
    // Removes the product and its aura. Its value stays owed until its coin pays it.
    void OnCollect();

    // Set by the product kind's template.
    engine::Template auraPrefab;
    int value = 1;
    engine::Handle<FinalProductAura> aura;

private:
    engine::Routine Slide();
};

}  // namespace game
