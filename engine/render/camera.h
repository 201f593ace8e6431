#pragma once
// A perspective camera placed by its transform, looking along its +z with +y up. The renderer
// draws through the main camera: the enabled camera with the highest depth (the first added wins
// a tie). Projections work headless: they need only the transform and the screen size.
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/vector.h"

namespace engine {

struct Ray {
    Vec3 origin{0.f};
    Vec3 direction{0.f, 0.f, 1.f};
};

class Camera : public Component {
public:
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.f;
    float depth = 0.f;
    Color backgroundColor = Color::Hex(0x8fb3d9);

    static Camera* Main();

    // Screen pixels (origin bottom-left) and a distance in front of the camera to a world point.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // Viewport coordinates (0..1 across the screen) and a distance to a world point.
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    // x, y in pixels; z the distance in front of the camera (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // x, y in 0..1 across the viewport; z the distance in front of the camera.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    // The ray from the camera through a screen point.
    Ray ScreenPointToRay(Vec2 screen) const;

    float aspect() const;
    // GL clip-space matrices (the renderer's; tests may read them).
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
