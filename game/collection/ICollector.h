#pragma once
// Something junk can be pulled onto: the magnet, the press. Pulled items become children of its node
// and land inside its collider's box.
namespace engine {
class Transform;
class BoxCollider;
}  // namespace engine

namespace game {

class ICollector {
public:
    virtual ~ICollector() = default;
    virtual engine::Transform& GetTransform() = 0;
    virtual engine::BoxCollider* GetCollider() = 0;
};

}  // namespace game
