/*
 * Builds the canvas of the main scene from the tuning and connects it to the game's panel
 * components. Each helper makes one panel with its children and stores in the panel component the
 * pieces it will need later, and BuildMainCanvas gives the finished panels to the UIManager. The
 * order of creation matters throughout, because later siblings draw on top. The caller gets back
 * the few pieces that other objects of the main scene refer to.
 */
#include "content/flow/main_canvas.h"

#include "content/base/looks.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/input/Joystick.h"
#include "game/ui/DayCompletePanel.h"
#include "game/ui/GameOverPanel.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/KeyTap.h"
#include "game/ui/SceneLoadingPanel.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UpgradePanel.h"

namespace content {

using engine::Color;
using engine::GameObject;

namespace {

// Makes an object that fills the canvas and carries both the panel and the CanvasGroup the panel
// points at. The object itself comes back through out, which must not be null, so that the caller
// can hang children under it.
template <class Panel>
Panel* MakePanel(const std::string& name, GameObject* canvas, GameObject** out) {
    GameObject* obj = UIFill(name, canvas);
    auto* panel = obj->AddComponent<Panel>();
    panel->canvasGroup = obj->AddComponent<engine::CanvasGroup>();
    *out = obj;
    return panel;
}

// Call this before adding the panel's other children, or the shade will draw over them. With the
// raycast target off it darkens the view without catching the pointer.
GameObject* Shade(GameObject* panel, Color color) {
    GameObject* shade = UIFill("Shade", panel);
    AddImage(shade, color)->SetRaycastTarget(false);
    return shade;
}

// The title slides in from the left, the hint from below.
game::StartPanel* StartPanel(GameObject* canvas, const FlowTuning& t) {
    GameObject* obj = nullptr;
    auto* start = MakePanel<game::StartPanel>("StartPanel", canvas, &obj);
    GameObject* title = UIObject("Title", obj, t.layout.title);
    AddText(title, t.title, t.titleSize, t.titleColor, true);
    GameObject* tutor = UIObject("Tutor", obj, t.layout.hint);
    AddImage(tutor, t.panelShade)->SetRaycastTarget(false);
    // The label has an object of its own inside the shaded box, so it moves with the box when the
    // panel moves that rectangle.
    AddText(UIFill("Label", tutor), t.hint, t.hintSize, t.hintColor);
    start->title = title->GetComponent<engine::UIRect>();
    start->tutor = tutor->GetComponent<engine::UIRect>();
    return start;
}

game::GameOverPanel* GameOverPanel(GameObject* canvas, const FlowTuning& t) {
    GameObject* obj = nullptr;
    auto* gameOver = MakePanel<game::GameOverPanel>("GameOverPanel", canvas, &obj);
    Shade(obj, t.panelShade);
    GameObject* fail = UIObject("Fail", obj, t.layout.gameOver);
    // The panel holds the coloured box, not the caption; the caption is a child of it.
    gameOver->fail = AddImage(fail, t.indicator);
    AddText(UIFill("Label", fail), t.gameOverCaption, t.gameOverSize, t.caption, true);
    return gameOver;
}

// The splash fills the screen, the bar and caption sit near the bottom.
game::SceneLoadingPanel* LoadingPanel(GameObject* canvas, const FlowTuning& t) {
    GameObject* obj = nullptr;
    auto* loading = MakePanel<game::SceneLoadingPanel>("SceneLoadingPanel", canvas, &obj);
    // The image starts without a sprite. The gradients for the different loads are stored on the
    // panel below, and white is the neutral tint for them.
    loading->splashImage = AddImage(UIFill("Splash", obj), Color::White());
    loading->firstLoadSplash = GradientSprite(t.firstLoadSplash);
    loading->locationLoadSplash = GradientSprite(t.locationLoadSplash);
    // One sprite for each authored gradient, in the order of the file.
    for (auto& g : t.dayChangeSplashes) loading->dayChangeSplashes.push_back(GradientSprite(g));
    GameObject* caption = UIObject("Caption", obj, t.layout.loadingCaption);
    loading->loadingText = AddText(caption, "Loading", t.captionSize, t.caption, true);
    GameObject* frame = UIObject("Bar", obj, t.layout.loadingBar);
    // Despite its name, progressBar is the frame around the bar. The part that shows progress is
    // barFill, a child that covers the frame's rectangle.
    loading->progressBar = AddImage(frame, t.barFrame);
    GameObject* fill = UIFill("Fill", frame);
    loading->barFill = AddImage(fill, t.barFill);
    return loading;
}

game::DayCompletePanel* DayCompletePanel(GameObject* canvas, const FlowTuning& t) {
    GameObject* obj = nullptr;
    auto* dayComplete = MakePanel<game::DayCompletePanel>("DayCompletePanel", canvas, &obj);
    Shade(obj, t.panelShade);
    GameObject* dayCaption = UIObject("Caption", obj, t.layout.dayCompleteCaption);
    AddText(dayCaption, t.dayCompleteCaption, t.dayCompleteSize, t.caption, true);
    GameObject* dayNumber = UIObject("Day", obj, t.layout.dayNumber);
    // The "1" is a first text; the panel keeps the pointer so that the number can be replaced.
    dayComplete->dayText = AddText(dayNumber, "1", t.daySize, t.dayText, true);
    return dayComplete;
}

// Hidden until a finger goes down.
game::Joystick* Joystick(GameObject* canvasObj, engine::Canvas* canvas, const FlowTuning& t) {
    GameObject* joyObj = UIObject("Joystick", canvasObj, t.layout.joystick);
    auto* joystick = joyObj->AddComponent<game::Joystick>();
    joystick->canvasGroup = joyObj->AddComponent<engine::CanvasGroup>();
    // Alpha 0 hides the joystick while its object stays active, and the next line stops the
    // invisible disc from blocking the pointer. BuildFlowMainScene then also deactivates the
    // object.
    joystick->canvasGroup->SetAlpha(0.f);
    joystick->canvasGroup->SetBlocksPointer(false);
    AddImage(joyObj, t.joystickBase, DiscSprite());
    GameObject* knob = UIObject("Knob", joyObj, t.layout.joystickKnob);
    AddImage(knob, t.joystickKnob, DiscSprite());
    joystick->mainCanvas = canvas;
    joystick->joystickRectTransform = joyObj->GetComponent<engine::UIRect>();
    joystick->pointRectTransform = knob->GetComponent<engine::UIRect>();
    return joystick;
}

}  // namespace

// The children are made from back to front: the money counter, the panels, the joystick and last
// the fade. Moving one of these blocks changes what covers what.
MainCanvas BuildMainCanvas(const FlowTuning& t) {
    MainCanvas out;
    GameObject* canvasObj = engine::CreateObject("Canvas");
    auto* canvas = canvasObj->AddComponent<engine::Canvas>();
    // matchWidthOrHeight has an effect only in the second branch; fitting ignores it.
    if (t.fitReferenceResolution)
        canvas->SetFitResolution(t.referenceResolution);
    else
        canvas->SetReferenceResolution(t.referenceResolution, t.matchWidthOrHeight);
    canvasObj->AddComponent<engine::UIRect>();
    auto* ui = canvasObj->AddComponent<game::UIManager>();
    canvasObj->AddComponent<game::KeyTap>();

    GameObject* moneyObj = UIObject("Money", canvasObj, t.layout.money);
    out.moneyText = AddText(moneyObj, "0", t.moneySize, t.money, true, engine::TextAlign::MiddleRight);

    // Takes MakePanel's out value for the two panels that get no children here.
    GameObject* obj = nullptr;
    ui->startPanel = StartPanel(canvasObj, t);
    // Their HUD, next-day button and cards come with the presentation and upgrade parts.
    ui->gameplayPanel = MakePanel<game::GameplayPanel>("GameplayPanel", canvasObj, &obj);
    ui->upgradePanel = MakePanel<game::UpgradePanel>("UpgradePanel", canvasObj, &obj);
    ui->gameOverPanel = GameOverPanel(canvasObj, t);
    ui->sceneLoadingPanel = LoadingPanel(canvasObj, t);
    ui->dayCompletePanel = DayCompletePanel(canvasObj, t);
    // In this namespace a plain Joystick means the helper function above, so the type has to be
    // written with game::. The same goes for the panels that have a helper.
    game::Joystick* joystick = Joystick(canvasObj, canvas, t);
    ui->joystick = joystick;

    // The fade covers everything, and never catches a touch.
    engine::Image* fade = AddImage(UIFill("Fade", canvasObj), t.fade.WithAlpha(0.f));
    fade->SetRaycastTarget(false);
    // The image was made in the authored colour with alpha 0, so the screen is clear until the
    // alpha is raised.
    ui->_fade = fade;

    out.object = canvasObj;
    out.canvas = canvas;
    out.money = moneyObj;
    out.joystick = joystick;
    return out;
}

}  // namespace content
