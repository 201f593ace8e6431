#pragma once
// The first run's lessons, each taught once: drive under junk, bring the load to the shredder, buy
// the first upgrade at the pad, start the next day. A hint is due once its moment has come and
// leaves for good when its action is done; what is done is saved, so no hint returns. An install
// that has played before it started keeping this sees none.
#include <array>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class HintUI;

enum class Hint : int { DriveUnderJunk = 0, UnloadAtShredder, BuyUpgrade, NextDay };
inline constexpr int kHintCount = 4;

class FirstRunHints : public engine::Component {
public:
    static inline engine::Handle<FirstRunHints> Instance;

    // The hint to show now, if any: of those due and not done, the last in the order above.
    std::optional<Hint> Current() const { return _current; }
    bool Done(Hint hint) const { return (_done >> int(hint)) & 1; }

    void OnCreate() override;
    void OnFrame() override;

    engine::Handle<HintUI> strip;  // set by the HUD's builder

private:
    void MarkDone(Hint hint);
    void Became(std::optional<Hint> hint);

    int _done = 0;
    std::optional<Hint> _current;
};

}  // namespace game
