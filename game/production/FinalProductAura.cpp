/*
 * Places the aura beside the product in the hierarchy and has a constraint follow its position, so
 * the product's rotation is not inherited.
 */
#include "game/production/FinalProductAura.h"

#include "engine/core/game_object.h"
#include "game/production/PositionConstraint.h"

namespace game {

void FinalProductAura::OnCreate() {
    if (!constraint) constraint = GetComponent<PositionConstraint>();
}

void FinalProductAura::Init(engine::Transform& finalProduct) {
    transform().SetParent(finalProduct.parent(), true);
    transform().SetPosition(finalProduct.position());
    if (!constraint) return;
    constraint->AddSource(&finalProduct, 1.f);
    // Computed once here: a scale of 2 gives an offset of -1.
    constraint->SetTranslationOffset({0.f, -0.5f * finalProduct.localScale().x, 0.f});
}

}  // namespace game
