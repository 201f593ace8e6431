/*
 * Slides a new product out over half a second and ties an aura to it. The aura is a separate
 * object, so collecting has to destroy both.
 */
#include "game/production/FinalProduct.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/production/FinalProductAura.h"

namespace game {

void FinalProduct::Play() {
    if (auraPrefab.valid()) {
        engine::GameObject* obj = auraPrefab.Instantiate();
        aura = obj->GetComponent<FinalProductAura>();
        if (aura) aura->Init(transform());
    }
    StartRoutine(Slide());
}

engine::Routine FinalProduct::Slide() {
    engine::Vec3 start = transform().position();
    float r = engine::Random::Range(0.f, 2.f);
    // The slide goes 2 units forward and 0 to 4 to the right; r = 1.5 gives 3.
    engine::Vec3 target = start + 2.f * (transform().forward() + r * transform().right());
    float elapsed = 0.f;
    while (elapsed < kSlideSeconds) {
        elapsed += engine::Time::DeltaTime();
        // The last step usually overshoots, and the clamp makes it land exactly on the target.
        transform().SetPosition(engine::Lerp(start, target, engine::Clamp01(elapsed / kSlideSeconds)));
        co_await engine::NextFrame{};
    }
}

void FinalProduct::OnCollect() {
    if (aura) engine::Destroy(&aura->gameObject());
    engine::Destroy(&gameObject());
}

}  // namespace game
