/*
 * Registers the pause panel as a content part with two steps: one loads the look into a file-wide
 * variable, the other builds the canvas and its rows from it. The builder creates the objects top
 * down, hands the panel component pointers to the row images and value texts, and then copies over
 * the captions and colours. Taps reach the panel through listeners that hold a handle to it.
 */
#include "content/pause/pause_part.h"

#include <functional>
#include <optional>

#include "content/base/looks.h"
#include "content/pause/pause_data.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/PausePanel.h"

namespace content {

namespace {

using engine::GameObject;
using engine::TextAlign;
using engine::Vec2;

// Empty until the part's `load` has run. BuildPauseMain dereferences it unchecked, so loading has
// to come first; a later load replaces the whole look but doesn't touch a panel already built.
std::optional<PauseLook> g_look;

// Above the game's canvas, its fade and its indicators.
constexpr int kSortOrder = 100;

engine::Button* Clickable(GameObject* obj, std::function<void()> onClick) {
    auto* button = obj->AddComponent<engine::Button>();
    button->AddListener(std::move(onClick));
    return button;
}

void BuildPauseMain(MainSceneBuild& build) {
    const PauseLook& look = *g_look;
    // A canvas of its own, sized like the game's.
    GameObject* canvasObj = engine::CreateObject("PauseCanvas");
    auto* canvas = canvasObj->AddComponent<engine::Canvas>();
    // With no game canvas, or no Canvas component on it, the new canvas keeps its default
    // reference resolution.
    if (auto* main = build.canvas ? build.canvas->GetComponent<engine::Canvas>() : nullptr)
        canvas->SetReferenceResolution(main->referenceResolution(), main->match());
    canvas->SetSortOrder(kSortOrder);
    canvasObj->AddComponent<engine::UIRect>();
    auto* panel = canvasObj->AddComponent<game::PausePanel>();
    // The listeners below capture this handle by value and test it, so a click that arrives after
    // the panel is gone does nothing.
    engine::Handle<game::PausePanel> self(panel);

    // The shade covers the game and takes every touch meant for it.
    GameObject* root = UIFill("Pause", canvasObj);
    AddImage(root, look.shade);
    GameObject* box = UIObject("Box", root, look.box);
    AddImage(box, look.back);
    const float top = look.box.size.y * 0.5f;
    GameObject* title = UIObject("Title", box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1.f},
                                 {0.f, top - look.spacing}, {look.rowSize.x, look.titleFont * 1.6f});
    AddText(title, look.title, look.titleFont, look.text, true);

    // Heights count upwards from the box's centre, and `y` is the top edge of the next row. With
    // the default sizes the title is 44 * 1.6 = 70.4 high, so the first row starts 90.4 below the
    // box's top and each later one 66 further down.
    float y = top - look.spacing * 2.f - look.titleFont * 1.6f;
    for (int r = 0; r < game::PausePanel::kRowCount; ++r) {
        GameObject* row =
            UIObject("Row", box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1.f}, {0.f, y}, look.rowSize);
        y -= look.rowSize.y + look.spacing;
        panel->rows[size_t(r)].back = AddImage(row, look.row);
        // Resume and Quit are plain actions: their label spans the whole row, centred. The other
        // rows split into a label on the left half and a value on the right.
        const bool hasValue = r != game::PausePanel::Resume && r != game::PausePanel::Quit;
        GameObject* label = UIObject("Label", row, {0.f, 0.f}, {hasValue ? 0.5f : 1.f, 1.f}, {0.f, 0.5f},
                                     {look.spacing * 2.f, 0.f}, {0.f, 0.f});
        // The position above shifts the stretched label right by two spacings, which would also
        // push its right edge out by as much. Zeroing the upper offset brings that edge back to
        // its anchor and keeps the left indent.
        label->GetComponent<engine::UIRect>()->SetOffsetMax({0.f, 0.f});
        AddText(label, look.rows[size_t(r)], look.font, look.text, true,
                hasValue ? TextAlign::MiddleLeft : TextAlign::MiddleCenter);
        Clickable(row, [self, r] {
            if (!self) return;
            self->Select(r);
            self->Activate(r);
        });
        if (!hasValue) continue;
        GameObject* value =
            UIObject("Value", row, {0.5f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
        panel->rows[size_t(r)].value = AddText(value, "", look.font, look.value, false);
        if (r != game::PausePanel::Volume) continue;
        // Volume down and up at the row's ends.
        const Vec2 side{look.rowSize.y, look.rowSize.y};
        // Both buttons are squares as high as the row, set at the ends of its right half. In a 440
        // by 56 row, Down covers 220 to 276 and Up 384 to 440, which leaves 108 for the value
        // between them.
        for (int step : {-1, +1}) {
            GameObject* b =
                UIObject(step < 0 ? "Down" : "Up", row, {step < 0 ? 0.5f : 1.f, 0.5f},
                         {step < 0 ? 0.5f : 1.f, 0.5f}, {step < 0 ? 0.f : 1.f, 0.5f}, {0.f, 0.f}, side);
            AddImage(b, look.row);
            AddText(b, step < 0 ? "-" : "+", look.font, look.text, true);
            Clickable(b, [self, step] {
                if (!self) return;
                self->Select(game::PausePanel::Volume);
                self->Adjust(game::PausePanel::Volume, step);
            });
        }
    }
    // The panel gets the shade object, which is the parent of the inner Box, so shade and contents
    // hang from one pointer.
    panel->box = root;
    panel->graphicsNames = look.graphicsNames;
    panel->automaticCaption = look.automatic;
    panel->onCaption = look.on;
    panel->offCaption = look.off;
    panel->rowColor = look.row;
    panel->selectedColor = look.selected;
    panel->valueColor = look.value;
    // A selected row's value takes the captions' colour.
    panel->selectedValueColor = look.text;
}

}  // namespace

ContentPart PausePart() {
    ContentPart part;
    part.name = "pause";
    part.load = [](const BootSettings& settings) { g_look = LoadPauseLook(settings.contentDir); };
    part.buildMain = BuildPauseMain;
    return part;
}

}  // namespace content
