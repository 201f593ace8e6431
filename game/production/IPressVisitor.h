#pragma once
// What the shredder zone tells about driving in and out: the crane, which turns its upper body to
// the press while inside. The zone finds it on the entering object.
namespace engine {
class Transform;
}

namespace game {

class IPressVisitor {
public:
    virtual ~IPressVisitor() = default;
    virtual void PressTriggerEnter(engine::Transform* pressTransform) = 0;
    virtual void PressTriggerExit() = 0;
};

}  // namespace game
