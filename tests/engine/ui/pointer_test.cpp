/*
 * Feeds touches to UI objects and checks which of them react, and in what order. Most tests place
 * buttons with MakeButton, whose listeners append lines such as "a:click" to a shared log, then
 * drive the pointer and compare the log. TouchDown, Feed and TouchUp split a gesture into steps,
 * while Tap does a whole one. Tests that look at several gestures clear the log in between,
 * because it only grows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_fixture.h"

using namespace engine;
using engine::testing::UITest;

namespace {

class PointerTest : public UITest {
protected:
    // A 100 x 100 button with an image, its lower-left corner at `at`.
    Button* MakeButton(const std::string& name, Vec2 at, Transform* parent = nullptr) {
        GameObject* obj = Rect(name, {0, 0}, {100, 100}, at, parent);
        obj->AddComponent<Image>();
        Button* b = obj->AddComponent<Button>();
        // name is copied into each listener, as they run long after this call has returned; the
        // log they write to belongs to the fixture. Click listeners are added on the button
        // itself, apart from the press and release events.
        b->AddListener([this, name] { log.push_back(name + ":click"); });
        b->onPressed.AddListener([this, name] { log.push_back(name + ":pressed"); });
        b->onReleased.AddListener([this, name] { log.push_back(name + ":released"); });
        return b;
    }
    std::vector<std::string> log;
};

using Events = std::vector<std::string>;

// A press alone gives no click; release and click both come at the touch's end, in that order.
TEST_F(PointerTest, TapPressesReleasesAndClicks) {
    MakeButton("a", {100, 100});
    TouchDown({150, 150});
    EXPECT_EQ(log, (Events{"a:pressed"}));
    Feed(true, {160, 150});  // a drag that stays on the button
    TouchUp();
    EXPECT_EQ(log, (Events{"a:pressed", "a:released", "a:click"}));
}

// A click needs both ends of the gesture on the button. The release is still reported when the
// finger has left, so a button shown as pressed can return to normal.
TEST_F(PointerTest, ReleasedOffTheButtonReleasesWithoutClick) {
    MakeButton("a", {100, 100});
    TouchDown({150, 150});
    Feed(true, {500, 500});
    TouchUp();
    EXPECT_EQ(log, (Events{"a:pressed", "a:released"}));
    log.clear();
    TouchDown({500, 500});  // began elsewhere, ended over the button: no click either
    Feed(true, {150, 150});
    TouchUp();
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerTest, TopmostTargetWins) {
    Button* a = MakeButton("a", {100, 100});
    Button* b = MakeButton("b", {150, 150});  // later sibling: drawn over a where they overlap
    // a covers 100 to 200 on both axes and b 150 to 250, so this point lies in both.
    Vec2 overlap{175, 175};
    auto clickAt = [&](Vec2 p) {
        log.clear();
        Tap(p);
        // A click is logged after the release, so the last entry names the button that was
        // clicked.
        return log.empty() ? std::string("none") : log.back();
    };
    EXPECT_EQ(clickAt(overlap), "b:click");
    EXPECT_EQ(clickAt({120, 120}), "a:click");

    a->transform().SetAsLastSibling();
    EXPECT_EQ(clickAt(overlap), "a:click") << "moved to last, a is on top";

    // A group that blocks nothing lets the pointer through to what lies beneath.
    CanvasGroup* group = a->gameObject().AddComponent<CanvasGroup>();
    group->SetBlocksPointer(false);
    EXPECT_EQ(clickAt(overlap), "b:click");
    // Blocking is restored here, and the target flag further down, so that each check sees the
    // effect of a single setting.
    group->SetBlocksPointer(true);

    a->GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(clickAt(overlap), "b:click") << "not a target";
    a->GetComponent<Image>()->SetRaycastTarget(true);

    group->SetAlpha(0.f);
    EXPECT_EQ(clickAt(overlap), "a:click") << "transparent graphics are still targets";

    a->gameObject().SetActive(false);
    EXPECT_EQ(clickAt(overlap), "b:click");
    EXPECT_EQ(clickAt({500, 500}), "none");
    (void)b;
}

TEST_F(PointerTest, LaterCanvasAndHigherSortOrderAreOnTop) {
    MakeButton("a", {100, 100});
    GameObject* second = CreateObject("Canvas2");
    Canvas* top = second->AddComponent<Canvas>();
    MakeButton("b", {100, 100}, &second->transform());
    Tap({150, 150});
    EXPECT_EQ(log.back(), "b:click");
    // Both canvases hold a button at the same place, and the one made later won the first tap. A
    // lower sort order overrides that order of creation.
    top->SetSortOrder(-1);
    Tap({150, 150});
    EXPECT_EQ(log.back(), "a:click");
}

TEST_F(PointerTest, TouchGoesToTheNearestReceiverAboveTheTarget) {
    Button* b = MakeButton("b", {100, 100});
    GameObject* label = Rect("label", {0.5f, 0.5f}, {80, 30}, {}, &b->transform());
    label->AddComponent<Text>()->SetText("OK");
    // The label covers (110, 135) to (190, 165) and is hit first. It has no handler for the press,
    // so the event climbs to the button on its parent.
    ASSERT_EQ(UISystem::Get().Raycast({150, 150}), label->GetComponent<Text>());
    Tap({150, 150});
    EXPECT_EQ(log, (Events{"b:pressed", "b:released", "b:click"}));
}

TEST_F(PointerTest, InvisibleHitAreaDrawsNothingButTakesTouches) {
    GameObject* zone = Rect("zone", {0, 0}, {800, 600});
    zone->AddComponent<HitArea>();
    EventTrigger* trigger = zone->AddComponent<EventTrigger>();
    int downs = 0;
    trigger->AddEntry(PointerEventType::Down, [&](const PointerEvent&) { ++downs; });
    // Both halves matter: no quad is emitted, yet the touch at the centre of the 800 x 600 zone
    // arrives.
    EXPECT_TRUE(Quads().empty());
    TouchDown({400, 300});
    EXPECT_EQ(downs, 1);
}

TEST_F(PointerTest, ButtonListenersRemovedWhenAsked) {
    Button* a = MakeButton("a", {100, 100});
    int extra = 0;
    a->AddListener([&] { ++extra; });
    Tap({150, 150});
    EXPECT_EQ(extra, 1);
    // This also removes the click listener from MakeButton, which is why the log below ends with
    // the release.
    a->RemoveAllListeners();
    log.clear();
    Tap({150, 150});
    EXPECT_EQ(extra, 1);
    EXPECT_EQ(log, (Events{"a:pressed", "a:released"})) << "press events are separate from click listeners";

    // The returned id removes exactly this listener. It never runs, so extra stays at 1.
    int id = a->AddListener([&] { ++extra; });
    a->RemoveListener(id);
    Tap({150, 150});
    EXPECT_EQ(extra, 1);
}

TEST_F(PointerTest, NonInteractableButtonIgnoresThePointerButBlocksIt) {
    MakeButton("under", {100, 100});
    Button* a = MakeButton("a", {100, 100});
    struct {
        const char* name;
        bool own, group;
    } cases[] = {{"own flag off", false, true}, {"group off", true, false}};
    // One case switches off the button's own flag and the other the group's; either is enough.
    // Both buttons write to the same log, so an empty log also proves that "under" received
    // nothing.
    CanvasGroup* group = a->gameObject().AddComponent<CanvasGroup>();
    for (auto& c : cases) {
        a->SetInteractable(c.own);
        group->SetInteractable(c.group);
        log.clear();
        Tap({150, 150});
        EXPECT_TRUE(log.empty()) << c.name;
    }
    // A press in progress is released even if the button stops being interactable meanwhile.
    a->SetInteractable(true);
    group->SetInteractable(true);
    log.clear();
    TouchDown({150, 150});
    a->SetInteractable(false);
    TouchUp();
    // The release is delivered to balance the press, but the click is withheld.
    EXPECT_EQ(log, (Events{"a:pressed", "a:released"}));
}

TEST_F(PointerTest, EventTriggerEntriesAreAppendedAndAllCalled) {
    GameObject* obj = Rect("next", {0, 0}, {100, 100}, {100, 100});
    obj->AddComponent<Image>();
    EventTrigger* trigger = obj->AddComponent<EventTrigger>();
    trigger->AddEntry(PointerEventType::Down, [&](const PointerEvent&) { log.push_back("down 1"); });
    trigger->AddEntry(PointerEventType::Click, [&](const PointerEvent&) { log.push_back("click"); });
    // A second entry for the same event type is added to the first and does not replace it; they
    // run in the order they were added.
    trigger->AddEntry(PointerEventType::Down, [&](const PointerEvent& e) {
        log.push_back("down 2");
        EXPECT_EQ(e.pressed.Get(), obj);
        EXPECT_EQ(e.position, (Vec2{150, 160}));
    });
    trigger->AddEntry(PointerEventType::Up, [&](const PointerEvent&) { log.push_back("up"); });
    EXPECT_EQ(trigger->entries().size(), 4u);
    TouchDown({150, 160});
    EXPECT_EQ(log, (Events{"down 1", "down 2"}));
    TouchUp();
    EXPECT_EQ(log, (Events{"down 1", "down 2", "up", "click"})) << "up comes before click";
}

// Records in OnFrame whether a click of this frame has already been seen.
class ClickWatcher : public Component {
public:
    // Has to be set before the first frame, since OnFrame dereferences it without a check.
    int* clicks = nullptr;
    int seenInFrame = -1;
    int64_t frame = -1;
    void OnFrame() override {
        // The -1 in seenInFrame means nothing seen so far, so only the first sighting is recorded
        // and later frames cannot overwrite it.
        if (*clicks > 0 && seenInFrame < 0) {
            seenInFrame = *clicks;
            frame = Time::FrameCount();
        }
    }
};

TEST_F(PointerTest, ClickListenersRunBeforeTheFramesHooks) {
    Button* a = MakeButton("a", {100, 100});
    int clicks = 0;
    int64_t clickFrame = -1;
    a->AddListener([&] {
        ++clicks;
        clickFrame = Time::FrameCount();
    });
    ClickWatcher* w = CreateObject("watcher")->AddComponent<ClickWatcher>();
    w->clicks = &clicks;
    Tap({150, 150});
    // If listeners ran after the hooks, the watcher would notice the click one frame later and the
    // two frame numbers would differ.
    EXPECT_EQ(w->seenInFrame, 1);
    EXPECT_EQ(w->frame, clickFrame);
}

TEST_F(PointerTest, ListenerMayDestroyItsButton) {
    Button* a = MakeButton("a", {100, 100});
    GameObject* obj = &a->gameObject();
    // Added after the listener from MakeButton, so the press is logged before the object is
    // destroyed. Release and click must then not reach the dying button.
    a->onPressed.AddListener([obj] { Destroy(obj); });
    TouchDown({150, 150});
    TouchUp();
    EXPECT_EQ(log, (Events{"a:pressed"}));
    EXPECT_EQ(UISystem::Get().Raycast({150, 150}), nullptr);
}

TEST_F(PointerTest, ClonedButtonCarriesItsSettingsAndListenersIntoTheCopy) {
    Button* a = MakeButton("a", {100, 100});
    GameObject* label = Rect("label", {0.5f, 0.5f}, {80, 30}, {}, &a->transform());
    Text* text = label->AddComponent<Text>();
    text->SetText("0");
    // A listener that holds a handle into the button's own hierarchy.
    a->AddListener([h = Handle<Text>(text)] {
        if (h) h->SetText("clicked");
    });
    // Switched off before cloning to show that the setting is copied. Only the copy is switched on
    // again below.
    a->SetInteractable(false);

    GameObject* copy = Clone(a->gameObject(), &canvas->transform());
    EXPECT_EQ(copy->name(), "a(Clone)");
    // Moved clear of the original, so the tap at (450, 150) hits the middle of the copy alone.
    copy->GetComponent<UIRect>()->SetAnchoredPosition({400, 100});
    Button* cb = copy->GetComponent<Button>();
    EXPECT_FALSE(cb->interactable());
    cb->SetInteractable(true);
    Text* copyText = copy->transform().GetChild(0)->gameObject().GetComponent<Text>();
    ASSERT_NE(copyText, nullptr);
    EXPECT_NE(copyText, text);
    EXPECT_EQ(copyText->text(), "0");

    Tap({450, 150});
    EXPECT_EQ(copyText->text(), "clicked");
    EXPECT_EQ(text->text(), "0") << "the copy's listener points into the copy";
}

}  // namespace
