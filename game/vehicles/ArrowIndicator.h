#pragma once
// The 3D arrow on the player's crane that points across the ground to the most urgent target.
// Requests carry a priority (lower is more urgent) and wait in a queue; the most urgent one is
// shown, and a less urgent one only once those before it are withdrawn. The arrow grows with the
// distance to its target and shrinks away when the crane comes near.
#include <map>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/core/vector.h"
#include "game/vehicles/ArrowIndicatorParameter.h"

namespace engine {
class MeshRenderer;
class Outline;
}  // namespace engine

namespace game {

class ArrowIndicator : public engine::Component {
public:
    // Queues a target; the first request of a priority wins, later ones with it are ignored.
    void AddQueue(int preor, engine::Transform* point, engine::Color color);
    // true: turns the arrow on. false: withdraws the shown request `preor` and shows the next one;
    // a request that is only waiting is not withdrawn.
    void Switch(bool state, int preor);
    void ResetQueue();
    void SetToFollow(engine::Transform* newFollow) { _follow = newFollow; }

    bool state() const { return _state; }
    int currentKey() const { return _currentKey; }
    const ArrowIndicatorParameter& parameter() const { return _parameter; }
    const std::map<int, ArrowIndicatorParameter>& pointToQueue() const { return _pointToQueue; }

    void OnFrame() override;

    // Set by the scene builder.
    engine::Handle<engine::Transform> _arrowTransform;  // the mesh node, scaled by distance
    engine::Handle<engine::MeshRenderer> _meshRenderer;
    engine::Handle<engine::Outline> _arrowOutline;
    engine::Vec2 _distanceRange{5.f, 25.f};  // near, far
    engine::Vec2 _scaleRange{1.f, 0.5f};     // size at far, size at near
    engine::Handle<engine::Transform> _follow;

private:
    void PointTo(const ArrowIndicatorParameter& parameter);
    void Dequeue();
    void Show(bool state);
    void UpdatePosition();
    // The horizontal offset to the target, which the arrow now looks along.
    engine::Vec3 UpdateRotation();
    void UpdateScale(float distnace);

    ArrowIndicatorParameter _parameter;
    bool _state = false;
    std::map<int, ArrowIndicatorParameter> _pointToQueue;
    int _currentKey = 0;
};

}  // namespace game
