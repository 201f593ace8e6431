#pragma once
// Settings for a whole UI subtree: an alpha that multiplies the colours of everything below it
// (groups nest by multiplying), whether the buttons below react, and whether the graphics below can be
// hit by the pointer. A disabled group has no effect.
#include "engine/core/component.h"
#include "engine/core/vector.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha() const { return d_.alpha; }
    void SetAlpha(float a) { d_.alpha = Clamp01(a); }
    // False: buttons below ignore the pointer (event triggers still fire).
    bool interactable() const { return d_.interactable; }
    void SetInteractable(bool on) { d_.interactable = on; }
    // False: graphics below are not pointer targets, so the pointer reaches what lies beneath them.
    bool blocksPointer() const { return d_.blocksPointer; }
    void SetBlocksPointer(bool on) { d_.blocksPointer = on; }

private:
    struct Data {
        float alpha = 1.f;
        bool interactable = true;
        bool blocksPointer = true;
    } d_;
};

// The product of the alphas of the enabled groups on obj and its ancestors.
float GroupAlpha(const GameObject& obj);
// No enabled group on obj or its ancestors turns interaction off.
bool GroupsAllowInteraction(const GameObject& obj);
// No enabled group on obj or its ancestors turns pointer blocking off.
bool GroupsBlockPointer(const GameObject& obj);

}  // namespace engine
