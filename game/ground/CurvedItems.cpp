#include "game/ground/CurvedItems.h"

#include "engine/core/template.h"

namespace game {

void CurvedItems::OnFirstFrame() {
    if (!path) path = GetComponent<engine::Curve>();
    engine::GameObject* source = itemTemplate.Get();
    engine::Curve* curve = path.Get();
    if (source && curve) {
        for (int i = 0; i < itemCount; ++i) {
            // A single item stands at the start rather than dividing by zero.
            float t = itemCount > 1 ? float(i) / float(itemCount - 1) : 0.f;
            engine::GameObject* item = engine::Clone(*source, &transform());
            item->transform().SetPosition(curve->GetPoint(t));
        }
    }
    if (source) source->SetActive(false);
}

}  // namespace game
