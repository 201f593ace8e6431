/*
 * Draws the UI and routes touch 0 through one shared tree walk. The walk carries placement, group
 * alpha and pointer blocking from parent to child in drawing order; FillOverlay appends quads as
 * it goes, while Raycast keeps the last match, so the target drawn on top is the one hit.
 * ProcessPointer turns touch phases into a press held by pressed_, and Release closes it with an
 * Up and perhaps a Click. Listeners can destroy objects, so the target is held as a handle and
 * tested again between calls.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/row_layout.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

// Passed down by value, so one branch cannot affect its siblings. On entry to Walk `place` is
// already the object's own, while alpha and blocks are still the parent's until Walk folds in the
// object's groups.
struct NodeState {
    UIPlacement place;
    float alpha = 1.f;
    bool blocks = true;
};

// What the walk needs of one object's components, found in one pass: the casts are most of the
// walk's cost.
struct NodeParts {
    const UIRect* rect = nullptr;
    const Canvas* canvas = nullptr;
    const HorizontalRow* row = nullptr;
    const Graphic* graphic = nullptr;  // the first enabled one
    int graphicCount = 0;
    float alpha = 1.f;
    bool blocks = true;
};

// UIRect and Canvas are noted even when disabled; graphics, groups and rows count only when
// enabled. Two groups on one object multiply, so 0.5 and 0.5 give 0.25.
NodeParts Scan(const GameObject& obj) {
    NodeParts n;
    for (auto& c : obj.components()) {
        const Component* p = c.get();
        if (!p->Alive()) continue;
        if (auto* g = dynamic_cast<const Graphic*>(p)) {
            if (g->enabled() && n.graphicCount++ == 0) n.graphic = g;
        } else if (auto* r = dynamic_cast<const UIRect*>(p)) {
            n.rect = r;
        } else if (auto* cg = dynamic_cast<const CanvasGroup*>(p)) {
            if (cg->enabled()) {
                n.alpha *= cg->alpha();
                n.blocks = n.blocks && cg->blocksPointer();
            }
        } else if (auto* cv = dynamic_cast<const Canvas*>(p)) {
            n.canvas = cv;
        } else if (auto* row = dynamic_cast<const HorizontalRow*>(p)) {
            if (row->enabled()) n.row = row;
        }
    }
    return n;
}

template <class Fn>
void ForEachGraphic(const GameObject& obj, const NodeParts& parts, Fn fn) {
    if (parts.graphicCount == 1) return fn(*parts.graphic);
    for (auto& c : obj.components())
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->Alive() && g->enabled()) fn(*g);
}

// Visits an active UI tree in drawing order (an object before its children, children in sibling
// order), calling visit(obj, parts, state); visit returns false to skip the object's children.
template <class Visit>
void Walk(const GameObject& obj, const NodeParts& parts, NodeState state, Visit& visit) {
    state.alpha *= parts.alpha;
    state.blocks = state.blocks && parts.blocks;
    if (!visit(obj, parts, state)) return;

    const auto& kids = obj.transform().children();
    if (kids.empty()) return;
    std::vector<Rect2D> rowRects;
    // Covers inactive children too, so index i below matches kids; without a row the vector stays
    // empty and the anchors apply.
    if (parts.row) parts.row->Arrange(obj.transform(), state.place.rect, rowRects);
    for (size_t i = 0; i < kids.size(); ++i) {
        const GameObject& kid = kids[i]->gameObject();
        if (!kid.activeSelf() || !kid.Alive()) continue;
        NodeParts kidParts = Scan(kid);
        NodeState next = state;
        // A nested canvas restarts the placement but keeps the inherited alpha and blocking.
        if (kidParts.canvas) {
            next.place = {kidParts.canvas->canvasRect(), Affine2D::Scaling(kidParts.canvas->scaleFactor())};
        } else {
            Rect2D r = state.place.rect;
            if (!rowRects.empty())
                r = rowRects[i];
            else if (kidParts.rect)
                r = kidParts.rect->RectIn(state.place.rect);
            next.place = ChildPlacement(state.place, r, kidParts.rect ? kidParts.rect->pivot() : Vec2{0.5f},
                                        kid.transform().localScale());
        }
        Walk(kid, kidParts, next, visit);
    }
}

template <class Visit>
void WalkCanvas(const Canvas& canvas, Visit visit) {
    NodeState root;
    root.place = {canvas.canvasRect(), Affine2D::Scaling(canvas.scaleFactor())};
    Walk(canvas.gameObject(), Scan(canvas.gameObject()), root, visit);
}

// A canvas below an enabled one is reached by that one's walk; listing it as well would draw it
// twice.
bool HasCanvasAbove(const Canvas& canvas) {
    for (const Transform* t = canvas.transform().parent(); t; t = t->parent())
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) return true;
    return false;
}

std::vector<PointerReceiver*> ReceiversOn(const GameObject& obj) {
    std::vector<PointerReceiver*> out;
    for (auto& c : obj.components())
        if (auto* r = dynamic_cast<PointerReceiver*>(c.get()); r && c->Alive() && c->isActiveAndEnabled())
            out.push_back(r);
    return out;
}

// Starts at the hit object itself and climbs, so a press on a button's label finds the button.
GameObject* ReceiverFor(const Graphic* hit) {
    if (!hit) return nullptr;
    for (Transform* t = &hit->transform(); t; t = t->parent())
        if (!ReceiversOn(t->gameObject()).empty()) return &t->gameObject();
    return nullptr;
}

}  // namespace

UISystem::UISystem() {
    Overlay::AddSource(this);
}

UISystem::~UISystem() {
    Overlay::RemoveSource(this);
}

UISystem& UISystem::Get() {
    return World::Current().EnsureSubsystem<UISystem>();
}

void UISystem::AddCanvas(Canvas* canvas) {
    // Adding a canvas again moves it to the end instead of listing it twice.
    RemoveCanvas(canvas);
    canvases_.emplace_back(canvas);
}

void UISystem::RemoveCanvas(Canvas* canvas) {
    std::erase_if(canvases_, [canvas](const Handle<Canvas>& h) { return !h || h.Get() == canvas; });
}

std::vector<Canvas*> UISystem::DrawnCanvases() const {
    std::vector<Canvas*> out;
    for (auto& h : canvases_) {
        Canvas* c = h.Get();
        if (c && c->isActiveAndEnabled() && !HasCanvasAbove(*c)) out.push_back(c);
    }
    // Equal sort orders keep the order in which canvases were added, the later one on top.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder() < b->sortOrder(); });
    return out;
}

void UISystem::FillOverlay(OverlayBatch& batch) {
    for (Canvas* canvas : DrawnCanvases()) {
        WalkCanvas(*canvas, [&](const GameObject& obj, const NodeParts& parts, const NodeState& s) {
            // Groups only multiply, so nothing below a transparent group can show.
            if (s.alpha <= 0.f) return false;
            GraphicDrawContext ctx;
            // Apply puts the corners back in order under a negative scale, so mirroring is passed
            // on separately in flipX and flipY.
            ctx.screenRect = s.place.toScreen.Apply(s.place.rect);
            ctx.pixelsPerUnit = glm::abs(s.place.toScreen.scale);
            ctx.flipX = s.place.toScreen.scale.x < 0.f;
            ctx.flipY = s.place.toScreen.scale.y < 0.f;
            ctx.groupAlpha = s.alpha;
            if (parts.graphicCount > 0)
                ForEachGraphic(obj, parts, [&](const Graphic& g) { g.AddQuads(ctx, batch); });
            return true;
        });
    }
}

// Alpha is not looked at: a fully transparent graphic can still be hit.
Graphic* UISystem::Raycast(Vec2 p) const {
    const Graphic* top = nullptr;
    for (Canvas* canvas : DrawnCanvases()) {
        WalkCanvas(*canvas, [&](const GameObject& obj, const NodeParts& parts, const NodeState& s) {
            if (!s.blocks || parts.graphicCount == 0) return true;
            Rect2D r = s.place.toScreen.Apply(s.place.rect);
            if (!r.Contains(p)) return true;  // children may lie outside their parent
            ForEachGraphic(obj, parts, [&](const Graphic& g) {
                if (g.raycastTarget()) top = &g;
            });
            return true;
        });
    }
    return const_cast<Graphic*>(top);
}

GameObject* UISystem::ReceiverAt(Vec2 p) const {
    return ReceiverFor(Raycast(p));
}

void UISystem::Send(GameObject* target, const PointerEvent& e) const {
    if (!target) return;
    Handle<GameObject> alive(target);
    // The list is taken once, before the first call, so a receiver added by a listener waits for
    // the next event.
    for (PointerReceiver* r : ReceiversOn(*target)) {
        switch (e.type) {
            case PointerEventType::Down:
                r->OnPointerDown(e);
                break;
            case PointerEventType::Up:
                r->OnPointerUp(e);
                break;
            case PointerEventType::Click:
                r->OnPointerClick(e);
                break;
        }
        // A listener may destroy the object; its other receivers then hear nothing more.
        if (!alive) return;
    }
}

// Plays a whole press at once, and is ignored while a real touch is held. The target need not lie
// under p: what is there is only reported as `hit`, and the Click follows as long as the target
// survives.
void UISystem::Tap(GameObject* target, Vec2 p) {
    if (!target || touching_) return;
    Handle<GameObject> alive(target);
    Graphic* hit = Raycast(p);
    PointerEvent e{PointerEventType::Down, p, p, alive, hit};
    Send(target, e);
    if (!alive) return;
    e.type = PointerEventType::Up;
    Send(target, e);
    if (!alive) return;
    e.type = PointerEventType::Click;
    Send(target, e);
}

void UISystem::ProcessPointer() {
    // No touch at all counts as Canceled, so a press cut short still gets its Up, at the last
    // known position.
    TouchPhase phase = Input::TouchCount() > 0 ? Input::GetTouch(0).phase : TouchPhase::Canceled;
    Vec2 pos = Input::TouchCount() > 0 ? Input::GetTouch(0).position : lastPosition_;
    switch (phase) {
        case TouchPhase::Began: {
            // A new touch while one is open closes the old one first, so its Down is still matched
            // by an Up.
            if (touching_) Release(lastPosition_, false);
            // Set even when nothing takes the press, which keeps Tap out until the touch ends.
            touching_ = true;
            pressPosition_ = pos;
            Graphic* hit = Raycast(pos);
            GameObject* target = ReceiverFor(hit);
            pressed_ = target;
            PointerEvent e{PointerEventType::Down, pos, pos, pressed_, hit};
            Send(target, e);
            break;
        }
        case TouchPhase::Ended:
            if (touching_) Release(pos, true);
            break;
        case TouchPhase::Canceled:
            if (touching_) Release(lastPosition_, false);
            break;
        default:
            break;
    }
    lastPosition_ = pos;
}

void UISystem::Release(Vec2 pos, bool click) {
    // State is cleared before any listener runs, so one that calls Tap is not turned away by
    // touching_.
    touching_ = false;
    Handle<GameObject> pressed = pressed_;
    pressed_.Reset();
    if (!pressed) return;
    Graphic* hit = Raycast(pos);
    PointerEvent e{PointerEventType::Up, pos, pressPosition_, pressed, hit};
    Send(pressed.Get(), e);
    // Compares receivers, not graphics: pressing a button's label and lifting over its background
    // still clicks. `pressed` is tested again because the Up listener may have destroyed it.
    if (click && pressed && ReceiverFor(hit) == pressed.Get()) {
        e.type = PointerEventType::Click;
        Send(pressed.Get(), e);
    }
}

}  // namespace engine
