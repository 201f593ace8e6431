#pragma once
// The wallet and the start of the game: loads the money, pays out owed product value, starts the
// saved location and hands control to the player after every load. Its object also hosts every
// timed motion routine of the game.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/common/Event.h"

namespace engine {
class Text;
}

namespace game {

using OnGetMoney = Event<>;

class GameManager : public engine::Component {
public:
    static inline engine::Handle<GameManager> Instance;

    int Money() const { return money; }
    void GetMoney(int newMoney);
    void GetMoneyFromFinalProductCounter();
    bool CheckPrice(int price) const { return money >= price; }
    // Returns an id for UnsubscribeToMoneyChange.
    int SubscribeToMoneyChange(OnGetMoney::Listener listener) {
        return onGetMoney.AddListener(std::move(listener));
    }
    void UnsubscribeToMoneyChange(int id) { onGetMoney.RemoveListener(id); }
    void OnNextButton();
    void LoadLevelCallback();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

    engine::Handle<engine::Text> moneyCountText;
    int money = 0;
    OnGetMoney onGetMoney;

private:
    int _coinSubscription = 0;
    int _devMoneySubscription = 0;
    int _nextDaySubscription = 0;
};

}  // namespace game
