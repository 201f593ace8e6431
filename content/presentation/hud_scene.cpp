/*
 * Assembles the HUD's object trees under existing panels and canvases, and wires the game
 * components to the images, texts and rectangles they drive. Each builder takes its sizes and
 * colours from a loaded look, creates the objects parent first, and stores raw pointers to them in
 * the component. Small helpers cover the repeated shapes: a boxed object, a centred one and a
 * group that starts invisible. Most pictures opt out of raycasts so that they don't take touches
 * meant for what lies behind them. The next-day button and the indicators also draw on the flow
 * tuning.
 */
#include "content/presentation/hud_scene.h"

#include "content/base/looks.h"
#include "content/flow/flow_data.h"
#include "content/presentation/hud_sprites.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/row_layout.h"
#include "game/common/FPS.h"
#include "game/ui/ButtonSelectAnim.h"
#include "game/ui/EdgeMarker.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/HintUI.h"
#include "game/ui/IndicatorUI.h"
#include "game/ui/ProgressBarUI.h"
#include "game/ui/ProgressionUI.h"
#include "game/ui/StartPanel.h"
#include "game/ui/TutorialControl.h"
#include "game/ui/UIHitZone.h"
#include "game/ui/UIManager.h"
#include "game/vehicles/Player.h"

namespace content {

using engine::GameObject;
using engine::TextAlign;
using engine::Vec2;

namespace {

GameObject* Boxed(const std::string& name, GameObject* parent, const RectLayout& box) {
    return UIObject(name, parent, box);
}

// A rectangle at one point of its parent, by its centre.
GameObject* At(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 size,
               Vec2 position = Vec2{0.f}) {
    // One anchor used for both corners means the size is absolute and doesn't follow the parent's.
    return UIObject(name, parent, anchor, anchor, {0.5f, 0.5f}, position, size);
}

// Invisible and transparent to the pointer from the start; the component that receives the group
// has to raise its alpha before anything below it shows.
engine::CanvasGroup* HiddenGroup(GameObject* obj) {
    auto* group = obj->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.f);
    group->SetBlocksPointer(false);
    return group;
}

// Returns the component with its references filled in, though still hidden through `cgBar`. The
// "1" and "0%" are only starting texts.
game::ProgressBarUI* BuildProgressBar(GameObject* panel, const ProgressBarLook& look,
                                      std::shared_ptr<engine::AudioClip> counting, float volume) {
    GameObject* root = Boxed("ProgressBar", panel, look.box);
    auto* bar = root->AddComponent<game::ProgressBarUI>();
    bar->cgBar = HiddenGroup(root);

    // Day badge at the left, the bar in the middle, the next location's icon at the right.
    GameObject* badge =
        UIObject("Day", root, {0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.f}, look.badgeSize);
    AddImage(badge, look.badge)->SetRaycastTarget(false);
    // Caption and number are placed by fractions of the badge, so they scale with it. Their boxes
    // overlap between 0.55 and 0.62 of its height.
    GameObject* caption =
        UIObject("Caption", badge, {0.f, 0.55f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
    AddText(caption, look.dayCaption, look.dayCaptionFont, look.text, true);
    GameObject* number =
        UIObject("Number", badge, {0.f, 0.f}, {1.f, 0.62f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
    bar->dayText = AddText(number, "1", look.dayFont, look.text, true);

    // The offset centres the bar in the space left between badge and icon, not in the whole root.
    // With a badge 100 wide and an icon 60 wide it moves (100 - 60) / 2 = 20 to the right.
    GameObject* frame =
        At("Bar", root, {0.5f, 0.5f}, look.barSize, {(look.badgeSize.x - look.iconSize.x) * 0.5f, 0.f});
    AddImage(frame, look.frame)->SetRaycastTarget(false);
    bar->rectBar = frame->GetComponent<engine::UIRect>();
    auto* fill = AddImage(UIFill("Fill", frame), look.fill);
    fill->SetRaycastTarget(false);
    // The fill rectangle always spans the whole frame; progress shows through the fill amount,
    // which starts at nothing.
    fill->SetFill(engine::ImageFill::Horizontal);
    fill->SetFillAmount(0.f);
    bar->imgFillMask = fill;
    // Anchored to the frame's left edge by its own centre, so its horizontal position reads
    // directly as a distance along the bar from its start.
    GameObject* check =
        UIObject("CheckPoint", frame, {0.f, 0.5f}, {0.f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, look.checkMarkSize);
    AddImage(check, look.checkMark)->SetRaycastTarget(false);
    bar->rectCheckPoint = check->GetComponent<engine::UIRect>();
    bar->txtPercent = AddText(UIFill("Percent", frame), "0%", look.percentFont, look.text, true);

    GameObject* icon =
        UIObject("Icon", root, {1.f, 0.5f}, {1.f, 0.5f}, {1.f, 0.5f}, {0.f, 0.f}, look.iconSize);
    // No picture is given yet, so one has to be set on `imgIcon` later; white leaves that
    // picture's own colours as they are.
    bar->imgIcon = AddImage(icon, engine::Color::White());
    bar->imgIcon->SetRaycastTarget(false);

    bar->audioSource = root->AddComponent<engine::AudioSource>();
    bar->audioSource->volume = volume;
    bar->clip_Counting = std::move(counting);
    return bar;
}

// The strip has a heading in the top third and a row of markers below it. Only one marker is made
// here, as an inactive template, and the row's last child is the next stage's icon.
game::ProgressionUI* BuildDayStrip(GameObject* panel, const DayStripLook& look) {
    GameObject* root = Boxed("DayStrip", panel, look.box);
    auto* strip = root->AddComponent<game::ProgressionUI>();
    strip->cg = HiddenGroup(root);
    strip->colorDefault = look.colorDefault;
    strip->colorComplete = look.colorComplete;
    strip->colorCurrent = look.colorCurrent;
    AddImage(UIFill("Back", root), look.back)->SetRaycastTarget(false);

    // "DAY" and the overall day number side by side along the top.
    GameObject* caption =
        UIObject("Caption", root, {0.f, 0.66f}, {0.5f, 1.f}, {0.5f, 0.5f}, {-6.f, 0.f}, {0.f, 0.f});
    // Right-aligned here and left-aligned in the next text, the two meet at the strip's middle.
    // Their shifts of 6 in opposite directions leave a gap of 12 between the boxes.
    AddText(caption, look.daysCaption, look.daysFont * 0.7f, look.text, true, TextAlign::MiddleRight);
    GameObject* days =
        UIObject("Days", root, {0.5f, 0.66f}, {1.f, 1.f}, {0.5f, 0.5f}, {6.f, 0.f}, {0.f, 0.f});
    strip->txtDays = AddText(days, "1", look.daysFont, look.text, true, TextAlign::MiddleLeft);

    // Ends at 0.66 of the height, exactly where the heading begins.
    GameObject* content =
        UIObject("Content", root, {0.f, 0.f}, {1.f, 0.66f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
    auto* row = content->AddComponent<engine::HorizontalRow>();
    row->alignment = engine::RowAlignment::Center;
    row->spacing = look.spacing;
    strip->content = &content->transform();

    // The marker template: a slot, its marker, and the marker's highlight and tick.
    GameObject* item =
        UIObject("Item", content, {0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.5f}, {0.f, 0.f}, look.slotSize);
    // The slot and the marker have separate sizes: the slot is the row's direct child and sets the
    // pitch, while the marker can be larger or smaller without moving its neighbours.
    GameObject* marker = At("Marker", item, {0.5f, 0.5f}, look.markerSize);
    AddImage(marker, look.colorDefault, DiscSprite())->SetRaycastTarget(false);
    // Inset by 28% on each side, the highlight covers the middle 44% of the marker. The tick below
    // uses 15% and covers 70%.
    GameObject* highlight =
        UIObject("Highlight", marker, {0.28f, 0.28f}, {0.72f, 0.72f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
    AddImage(highlight, look.highlight, DiscSprite())->SetRaycastTarget(false);
    // Highlight and tick are switched off inside the template, so a copy starts with neither and
    // each has to be turned on for the days that need it.
    highlight->SetActive(false);
    GameObject* checker =
        UIObject("checker", marker, {0.15f, 0.15f}, {0.85f, 0.85f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
    AddImage(checker, look.tick, TickSprite())->SetRaycastTarget(false);
    checker->SetActive(false);
    // Switched off itself as well, so the template isn't drawn as an extra day; a copy has to be
    // activated.
    item->SetActive(false);
    strip->itemTemplate = item;

    // As wide as its icon but as high as a day slot, which keeps the icon's centre level with the
    // markers. It is created after the template and so follows it among the row's children.
    GameObject* next = UIObject("NextStage", content, {0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.5f}, {0.f, 0.f},
                                {look.iconSize.x, look.slotSize.y});
    strip->imgNextStage = AddImage(At("Icon", next, {0.5f, 0.5f}, look.iconSize), engine::Color::White());
    strip->imgNextStage->SetRaycastTarget(false);
    return strip;
}

// Touch area and face are separate objects so that the area keeps its size while the face moves
// under the finger.
void BuildNextDayButton(game::GameplayPanel& panel, const NextDayLook& look) {
    const FlowTuning& t = Flow().tuning;
    // The touch area waits off the right edge. Its face covers it, anchored a little inside, so that
    // it sinks onto that inner area while pressed.
    GameObject* next = Boxed("NextDay", &panel.gameObject(), look.box);
    next->AddComponent<game::UIHitZone>();
    GameObject* face = UIFill("Face", next);
    auto* faceRect = face->GetComponent<engine::UIRect>();
    // The press distance becomes a fraction of the box: a press of 10 on a 200 by 100 box gives
    // 0.05 and 0.1, so the anchors run from (0.05, 0.1) to (0.95, 0.9). Neither side of the box
    // may be zero; the loader's check on `press` rules that out.
    Vec2 inset = Vec2{look.press} / look.box.size;
    faceRect->SetAnchors(inset, Vec2{1.f} - inset);
    // These offsets push the face out by exactly the inset, so at rest it matches the touch area.
    // With both at zero it would shrink to the anchored inner area.
    faceRect->SetOffsetMin(Vec2{-look.press});
    faceRect->SetOffsetMax(Vec2{look.press});
    AddImage(face, t.button)->SetRaycastTarget(false);
    AddText(UIFill("Label", face), t.nextDayCaption, t.captionSize, t.caption, true);
    auto* trigger = next->AddComponent<engine::EventTrigger>();
    // The face takes no raycasts, so its animation is bound to the trigger on the touch area,
    // where the pointer events arrive.
    face->AddComponent<game::ButtonSelectAnim>()->BindTo(*trigger);
    panel._nextDayTrigger = trigger;
    panel._nextDayRect = next->GetComponent<engine::UIRect>();
}

// Serves both indicator types, which differ here only in class and caption. A type used with it
// needs `canvasGroup`, `rectTransform`, `lowY`, `highY` and Reset().
template <class Indicator>
Indicator* BuildIndicator(const std::string& name, GameObject* canvas, const IndicatorLook& look,
                          const std::string& caption) {
    const FlowTuning& t = Flow().tuning;
    GameObject* obj = Boxed(name, canvas, look.box);
    auto* indicator = obj->AddComponent<Indicator>();
    indicator->canvasGroup = obj->AddComponent<engine::CanvasGroup>();
    indicator->canvasGroup->SetBlocksPointer(false);
    indicator->rectTransform = obj->GetComponent<engine::UIRect>();
    indicator->lowY = look.lowY;
    indicator->highY = look.highY;
    AddImage(obj, t.indicator)->SetRaycastTarget(false);
    AddText(UIFill("Label", obj), caption, t.captionSize, t.caption, true);
    // Called last, when the group, the rectangle and both heights are in place. The alpha isn't
    // set here, unlike in HiddenGroup.
    indicator->Reset();
    return indicator;
}

}  // namespace

// The clip is taken by value and moved on, so the progress bar ends up sharing its ownership
// without an extra reference count.
void BuildGameplayHud(game::GameplayPanel& panel, const PresentationData& data,
                      std::shared_ptr<engine::AudioClip> counting, float countingVolume) {
    GameObject* obj = &panel.gameObject();
    panel._progressBarUI = BuildProgressBar(obj, data.progressBar, std::move(counting), countingVolume);
    panel._progressionUI = BuildDayStrip(obj, data.dayStrip);
    BuildNextDayButton(panel, data.nextDay);
}

game::HintUI* BuildHints(game::GameplayPanel& panel, const HintLook& look) {
    GameObject* obj = Boxed("Hint", &panel.gameObject(), look.box);
    auto* hint = obj->AddComponent<game::HintUI>();
    hint->group = HiddenGroup(obj);
    AddImage(obj, look.back)->SetRaycastTarget(false);
    hint->label = AddText(UIFill("Label", obj), "", look.font, look.text, true);
    // The order is kept: a hint's index here is its index in the look's `texts`, which the loader
    // fills in the order of kHintNames.
    hint->texts.assign(look.texts.begin(), look.texts.end());
    return hint;
}

void BuildEdgeMarker(game::GameplayPanel& panel, const EdgeMarkerLook& look, game::Player* player) {
    constexpr int kDirections = 16;
    GameObject* obj = At("EdgeMarker", &panel.gameObject(), {0.5f, 0.5f}, look.size);
    auto* marker = obj->AddComponent<game::EdgeMarker>();
    marker->player = player;
    marker->margin = look.margin;
    marker->viewMargin = look.viewMargin;
    // Draws one arrow per 22.5 degrees, counter-clockwise from the right, so the index stands for
    // the direction: 0 points right, 4 up, 8 left and 12 down. All of them are drawn here, once,
    // so none is generated while the marker moves.
    for (int i = 0; i < kDirections; ++i)
        marker->arrows.push_back(
            ArrowSprite(6.2831853f * float(i) / float(kDirections), look.color, look.outline));
    marker->image = AddImage(obj, engine::Color::White(), marker->arrows[0]);
    marker->image->SetRaycastTarget(false);
    // Hidden until the marker component enables it; the first arrow is only a placeholder.
    marker->image->SetEnabled(false);
}

void BuildIndicators(game::UIManager& ui, const PresentationData& data) {
    GameObject* canvas = &ui.gameObject();
    // Above the panels, below the fade.
    int slot = ui._fade ? ui._fade->transform().GetSiblingIndex() : canvas->transform().childCount();
    auto* full = BuildIndicator<game::FullIndicatorUI>("FullIndicator", canvas, data.indicator,
                                                       data.indicator.fullCaption);
    auto* overload = BuildIndicator<game::IndicatorUI>("OverloadIndicator", canvas, data.indicator,
                                                       data.indicator.overloadCaption);
    full->transform().SetSiblingIndex(slot);
    overload->transform().SetSiblingIndex(slot + 1);
    ui.fullIndicatorUI = full;
    ui.overloadIndicatorUI = overload;
}

void BuildTutorialHand(game::StartPanel& panel, const TutorialLook& look) {
    GameObject* area = Boxed("Tutorial", &panel.gameObject(), look.box);
    auto* tutorial = area->AddComponent<game::TutorialControl>();
    // The pivot is the fingertip's place in the picture, so the rectangle's position is the point
    // the finger touches, whatever the hand's size.
    GameObject* hand =
        UIObject("Hand", area, {0.5f, 0.5f}, {0.5f, 0.5f}, {kHandTipX, kHandTipY}, {0.f, 0.f}, look.handSize);
    AddImage(hand, engine::Color::White(), HandSprite(look.hand, look.outline))->SetRaycastTarget(false);
    tutorial->point = hand->GetComponent<engine::UIRect>();
    tutorial->pointMoveDuration = look.pointMoveDuration;
    tutorial->scale = look.scale;
    tutorial->scaleY = look.scaleY;
}

void BuildFpsReadout(GameObject* canvas, const FpsLook& look) {
    GameObject* obj = Boxed("FPS", canvas, look.box);
    auto* fps = obj->AddComponent<game::FPS>();
    // The text sits on the same object as the component and stays empty until that writes to it.
    fps->line = AddText(obj, "", look.font, look.color, false, TextAlign::MiddleLeft);
}

// Returns the object rather than its text, so a caller can switch the whole line on and off; the
// text starts empty.
GameObject* BuildMessageLine(GameObject* canvas, const std::string& name, const FpsLook& look) {
    GameObject* obj = Boxed(name, canvas, look.box);
    AddText(obj, "", look.font, look.color, false, TextAlign::MiddleCenter);
    return obj;
}

}  // namespace content
