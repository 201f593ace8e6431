// The upgrade panel's card queue: one card every 1.5 s, each leaving 1.5 s after it came and gone
// 0.5 s after its 1 s fade-out, later cards appended to a running queue, and the queue kept running
// while the panel is hidden.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/base/looks.h"
#include "game/ui/UpgradeInfoUI.h"
#include "game/upgrades/upgrade_fixture.h"

namespace {

using Card = engine::Handle<game::UpgradeInfoUI>;

class UpgradePanelTest : public gametest::UpgradeTest {
protected:
    void SetUp() override {
        UpgradeTest::SetUp();
        Start(0, 0);
    }
    static game::UpgradeInfo Info(std::initializer_list<int> weights) {
        game::UpgradeInfo info;
        uint32_t rgb = 0x203040;
        for (int w : weights) {
            info.emplace_back(content::GradientSprite({engine::Color::Hex(rgb), engine::Color::Hex(rgb)}), w);
            rgb += 0x102010;
        }
        return info;
    }
    // Queues cards and remembers the new ones in the order they were made (the template stays off).
    void Queue(const game::UpgradeInfo& info) {
        panel->CreateUpgradeInfo(info);
        for (engine::Transform* child : panel->rectTopPanel->transform().children()) {
            auto* card = child->gameObject().GetComponent<game::UpgradeInfoUI>();
            if (card && child->gameObject().activeSelf() &&
                std::find(cards.begin(), cards.end(), card) == cards.end())
                cards.emplace_back(card);
        }
    }
    struct Timeline {
        float in = -1.f, out = -1.f, gone = -1.f;
    };
    // Plays on and notes, from the run's clock, when each card arrived, began to leave and was gone.
    void Watch(float seconds) {
        times.resize(cards.size());
        for (int f = 0; f < int(seconds * 60.f + 0.5f); ++f, clock += 1.f / 60.f) {
            for (size_t i = 0; i < cards.size(); ++i) {
                Timeline& tl = times[i];
                game::UpgradeInfoUI* card = cards[i].Get();
                if (!card) {
                    if (tl.gone < 0.f) tl.gone = clock;
                    continue;
                }
                if (tl.in < 0.f && card->canvasGroup->alpha() > 0.f) tl.in = clock;
                if (tl.out < 0.f && card->imgFade->enabled()) tl.out = clock;
            }
            Frames(1);
        }
    }

    std::vector<Card> cards;
    std::vector<Timeline> times;
    float clock = 0.f;
};

TEST_F(UpgradePanelTest, CardsComeOneEveryInterval) {
    Queue(Info({21, 24, 25}));
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_TRUE(panel->showingInfo);
    EXPECT_EQ(cards[0]->txtMass->text(), "21") << "the bare kilograms";
    Watch(1.f);
    Queue(Info({30}));  // a second purchase while the first cards show
    ASSERT_EQ(cards.size(), 4u);
    Watch(8.f);

    const float tick = 1.5f / 60.f;
    for (size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(times[i].in, 1.5f * float(i), tick) << "appears in turn";
        EXPECT_NEAR(times[i].out, times[i].in + 1.5f, tick) << "leaves as the next arrives";
        EXPECT_NEAR(times[i].gone, times[i].out + 1.5f, tick) << "destroyed 0.5 s after its fade-out";
    }
    EXPECT_FALSE(panel->showingInfo);
    EXPECT_TRUE(panel->infoUIList.empty());
}

TEST_F(UpgradePanelTest, ACardFadesInAtItsPlaceAndOutTowardsTheCorner) {
    Queue(Info({7}));
    game::UpgradeInfoUI* card = cards[0].Get();
    EXPECT_EQ(card->rect->anchoredPosition(), (engine::Vec2{0.f, -300.f}));
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(card->canvasGroup->alpha(), 1.f);
    EXPECT_FLOAT_EQ(card->transform().localScale().x, 1.f);
    EXPECT_FALSE(card->imgFade->enabled());
    Seconds(2.f);  // 0.5 s into the 1 s fade-out
    ASSERT_TRUE(cards[0]);
    EXPECT_GT(card->imgFade->alpha(), 0.f);
    EXPECT_LT(card->canvasGroup->alpha(), 1.f);
    EXPECT_GT(card->rect->anchoredPosition().y, -300.f);
}

TEST_F(UpgradePanelTest, AnEmptyListShowsNothing) {
    Queue({});
    EXPECT_TRUE(cards.empty());
    EXPECT_FALSE(panel->showingInfo);
}

TEST_F(UpgradePanelTest, LeavingThePadHidesThePanelButTheQueueRuns) {
    DriveOnto();
    Queue(Info({10, 12}));
    DriveOff();
    clock = kTriggerFrames / 60.f;
    Watch(3.f);
    EXPECT_EQ(panel->canvasGroup->alpha(), 0.f);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_NEAR(times[1].in, 1.5f, 1.5f / 60.f) << "the second card still came";
}

}  // namespace
