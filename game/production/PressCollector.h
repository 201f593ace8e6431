#pragma once
// Receives delivered junk: the pieces become its children, fall to random points of its box and sink
// into its shredder.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"
#include "game/collection/ICollectable.h"
#include "game/collection/ICollector.h"

namespace engine {
class BoxCollider;
}

namespace game {

class Shredder;

class PressCollector : public engine::Component, public ICollector {
public:
    game::Shredder* Shredder() const;
    engine::Transform& GetTransform() override { return transform(); }
    engine::BoxCollider* GetCollider() override { return _collider.Get(); }
    // A point inside the collider's box, world coordinates.
    engine::Vec3 GetRandomPoint() const;

    void OnFirstFrame() override;

    // Set by the station's builder.
    engine::Handle<game::Shredder> shredder;
    engine::Handle<engine::BoxCollider> _collider;
    std::vector<CollectableRef> allCollectedItems;
};

}  // namespace game
