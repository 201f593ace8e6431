#pragma once
// The UI's engine module: keeps the enabled canvases, draws them into the renderer's overlay, and turns
// touch 0 into pointer events.
//
// Pointer events are dispatched in the PreFrame slot, after the physics steps and right before the
// per-frame hooks, so a click's listeners run before any OnFrame of that frame and game code sees
// their effects in the same frame. The first enabled Canvas creates the module.
//
// The topmost target wins: canvases are searched from the last drawn to the first, and within a
// canvas the last drawn graphic first. Targets are enabled graphics with raycastTarget on, on active
// objects, under no canvas group that stops blocking the pointer; transparency does not matter.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/subsystem.h"
#include "engine/render/overlay.h"
#include "engine/ui/pointer.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

class UISystem : public Subsystem, public OverlaySource {
public:
    UISystem();
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // The current world's UI module, created on first use.
    static UISystem& Get();

    // Canvases register themselves when enabled.
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    // The root canvases (not inside another canvas) that are drawn, in drawing order.
    std::vector<Canvas*> DrawnCanvases() const;

    // The topmost pointer target at a screen point, or null.
    Graphic* Raycast(Vec2 screenPoint) const;
    // The object that would take a touch at a screen point (the nearest with a pointer receiver).
    GameObject* ReceiverAt(Vec2 screenPoint) const;

    // A tap at a screen point on `target` as a touch there would give it: down, up and click, for a
    // keyboard or controller standing in for the finger. Nothing when a touch is in progress.
    void Tap(GameObject* target, Vec2 screenPoint);

    // Reads touch 0 and dispatches its events; PreFrame calls it once per frame.
    void ProcessPointer();
    void PreFrame() override { ProcessPointer(); }

    // Every drawn canvas's quads, back to front.
    void FillOverlay(OverlayBatch& batch) override;

private:
    void Release(Vec2 position, bool click);
    void Send(GameObject* target, const PointerEvent& e) const;

    std::vector<Handle<Canvas>> canvases_;
    Handle<GameObject> pressed_;
    Vec2 pressPosition_{0.f};
    Vec2 lastPosition_{0.f};
    bool touching_ = false;
};

}  // namespace engine
