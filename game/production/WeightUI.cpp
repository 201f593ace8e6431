/*
 * Writes the label, pins it near a viewport point and starts the fade and the rise together. The
 * rise takes 1 s and the fade 0.8 s, so the text is gone before the end of the rise destroys the
 * object.
 */
#include "game/production/WeightUI.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/common/BindToOwner.h"
#include "game/common/Utility.h"

namespace game {

void WeightUI::OnCreate() {
    if (!rectTransform) rectTransform = GetComponent<engine::UIRect>();
    if (!text) text = gameObject().GetComponentInChildren<engine::Text>(true);
}

void WeightUI::Init(int weight, engine::Vec2 viewpordPos) {
    if (text) {
        std::string label = "+";
        label += std::to_string(weight);
        text->SetText(std::move(label));
    }
    // Shifts each label a little so that several at one point do not coincide: 0.5 lands between
    // 0.45 and 0.55.
    float dx = engine::Random::Range(-0.05f, 0.05f);
    float dy = engine::Random::Range(-0.05f, 0.05f);
    if (rectTransform) {
        engine::Vec2 anchor{viewpordPos.x + dx, viewpordPos.y + dy};
        rectTransform->SetAnchors(anchor, anchor);
    }
    if (text) Utility::Fade(text.Get(), 0.f, 0.8f);
    if (rectTransform) {
        Utility::AnchoreMove(rectTransform.Get(),
                             rectTransform->anchoredPosition() + engine::Vec2{0.f, 100.f}, 1.f,
                             BindToOwner(this, [](WeightUI* self) { engine::Destroy(&self->gameObject()); }));
    } else {
        // With no rectangle there is no move whose end could remove the label, so it goes at once.
        engine::Destroy(&gameObject());
    }
}

}  // namespace game
