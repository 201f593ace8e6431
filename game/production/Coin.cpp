#include "game/production/Coin.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/transform_tweens.h"
#include "game/common/BindToOwner.h"
#include "game/common/FinalProductCounter.h"
#include "game/common/Resource.h"
#include "game/common/Saturate.h"
#include "game/common/Sounds.h"
#include "game/common/Utility.h"

namespace game {

void Coin::Play(int value) {
    engine::Transform* counter = Resource::Instance ? Resource::Instance->CoinUITransform() : nullptr;
    transform().SetParent(counter, true);
    transform().SetLocalScale(transform().localScale() * 0.8f);
    engine::tween::TurnTo(transform(), {0.f, 1000.f, 0.f}, 1.3f, engine::TurnMode::Full)
        .WithEase(engine::Ease::Linear);
    engine::Vec3 p = transform().position();
    auto sink = [](Coin* self, engine::Vec3 p, int value) {
        Utility::Move(&self->transform(), p + engine::vec3::up * 3.f, 0.3f,
                      BindToOwner(self, &Coin::FlyHome, value));
    };
    Utility::Move(&transform(), p + engine::vec3::up * 5.f, 0.3f, BindToOwner(this, sink, p, value));
}

void Coin::FlyHome(int value) {
    Utility::LocalMove(&transform(), engine::vec3::zero, 1.f, BindToOwner(this, &Coin::Pay, value));
    Utility::Scale(&transform(), transform().localScale() * 0.5f, 1.f);
}

void Coin::Pay(int value) {
    // The product's value leaves the owed counter in the frame its money arrives: both are saved
    // together, so a stop during the flight leaves it owed and the next start pays it. Only what is
    // still owed is paid: leaving a location pays the whole counter out while coins are in the air.
    int paid = std::clamp(FinalProductCounter::Count(), 0, std::max(value, 0));
    Sounds::Play(Sound::CoinLanded);
    if (paid > 0) {
        FinalProductCounter::UpdateCounter(-paid);
        onPaid.Invoke(Saturated(int64_t(paid) * kMoneyPerValue));
    }
    engine::Destroy(&gameObject());
}

}  // namespace game
