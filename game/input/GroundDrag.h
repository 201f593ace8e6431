#pragma once
// The drag of a vehicle's finger measured on the ground: the point under the finger when it went
// down is the anchor, the flattened vector from it to the finger is steering and throttle at once.
#include "engine/core/handle.h"
#include "engine/core/vector.h"
#include "engine/render/camera.h"

namespace game {

struct GroundDrag {
    // Screen pixels to the world point 50 units in front of the camera, dropped onto the ground.
    static engine::Vec3 GetInputWorldPosition(const engine::Camera& camera, engine::Vec3 input);

    // Both false without a camera: the call is ignored.
    bool Down(engine::Vec3 screen);
    bool Hold(engine::Vec3 screen);
    void Up() { inputDelta = engine::Vec3{0.f}; }

    engine::Handle<engine::Camera> inputCamera;
    engine::Vec3 inputDelta{0.f};
    engine::Vec3 startPoint{0.f};
};

}  // namespace game
