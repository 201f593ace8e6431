#pragma once
// Keeps an object in sight where other things hide it. The meshes of its object and children are
// drawn after the rest of the opaque scene: first flat in `color` only where something already
// drawn stands in front of them, then as usual, so the visible parts look as ever and the hidden
// parts show as a flat shape on top of what hides them.
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/render/render_list.h"

namespace engine {

class Silhouette : public Component {
public:
    // Best opaque: translucent, the parts of the shape that overlap blend twice.
    Color color = Color::Hex(0x6fc3ff);

    void OnEnable() override;
    void OnDisable() override;

private:
    template <class>
    friend class RenderList;
    ListSlot renderSlot_;
};

}  // namespace engine
