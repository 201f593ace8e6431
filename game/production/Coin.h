#pragma once
// The coin a collected product turns into: spins, hops, flies into the HUD's coin counter and pays
// ten money per kilogram of product value there.
#include "engine/core/component.h"
#include "game/common/Event.h"

namespace game {

class Coin : public engine::Component {
public:
    static constexpr int kMoneyPerValue = 10;

    // The money a landed coin pays, for the wallet.
    static inline Event<int> onPaid;

    void Play(int value);

private:
    void FlyHome(int value);
    void Pay(int value);
};

}  // namespace game
