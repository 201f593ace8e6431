/*
 * Swaps a live product that enters the trigger for a coin at the same place, which carries the
 * product's value on; other objects are ignored.
 */
#include "game/production/FinalProductCollector.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/common/Resource.h"
#include "game/production/Coin.h"
#include "game/production/FinalProduct.h"

namespace game {

void FinalProductCollector::OnTriggerEnter(engine::Collider& other) {
    auto* product = other.gameObject().GetComponent<FinalProduct>();
    if (!product || !product->Alive()) return;
    // The value is read before OnCollect, since that call destroys the product.
    int value = product->Value();
    product->OnCollect();
    if (!Resource::Instance || !Resource::Instance->CoinPrefab().valid()) return;
    engine::GameObject* obj =
        Resource::Instance->CoinPrefab().Instantiate(other.transform().position(), engine::kIdentity);
    if (auto* coin = obj->GetComponent<Coin>()) coin->Play(value);
}

}  // namespace game
