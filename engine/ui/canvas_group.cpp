/*
 * Combines the canvas groups on an object and its ancestors: alphas multiply, while each flag
 * holds only if no live, enabled group clears it.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"

namespace engine {

namespace {
template <class Fn>
void ForEachGroup(const GameObject& obj, Fn fn) {
    for (const Transform* t = &obj.transform(); t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->Alive() && g->enabled()) fn(*g);
}
}  // namespace

float GroupAlpha(const GameObject& obj) {
    float a = 1.f;
    // Alphas of 0.5 on obj and 0.5 on its parent give 0.25; with no group the result stays 1.
    ForEachGroup(obj, [&](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool GroupsAllowInteraction(const GameObject& obj) {
    bool on = true;
    ForEachGroup(obj, [&](const CanvasGroup& g) { on = on && g.interactable(); });
    return on;
}

bool GroupsBlockPointer(const GameObject& obj) {
    bool on = true;
    ForEachGroup(obj, [&](const CanvasGroup& g) { on = on && g.blocksPointer(); });
    return on;
}

}  // namespace engine
