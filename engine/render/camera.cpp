/*
 * Converts points between world, viewport and screen space and builds the matrices for drawing.
 * Enabled cameras register in one shared list, from which Main picks. Screen conversions go
 * through the viewport ones, which work in camera space from the transform's position and rotation
 * and the tangent of half the field of view.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/transform.h"

namespace engine {

namespace {
// Holds plain pointers and owns nothing: a camera must be taken out by OnDisable before it is
// destroyed. Being local to the function, the list exists by its first use.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> list;
    return list;
}
}  // namespace

Camera* Camera::Main() {
    Camera* best = nullptr;
    // The strict comparison keeps the earlier camera on equal depth. With none enabled the result
    // is null.
    for (Camera* c : Cameras())
        if (!best || c->depth > best->depth) best = c;
    return best;
}

void Camera::OnEnable() {
    auto& l = Cameras();
    // Enabling twice must not list a camera twice.
    if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
}

void Camera::OnDisable() {
    auto& l = Cameras();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

float Camera::aspect() const {
    // At least 1, so a screen without a size does not divide by zero.
    int h = std::max(Screen::Height(), 1);
    return float(std::max(Screen::Width(), 1)) / float(h);
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    float t = std::tan(glm::radians(fieldOfView) * 0.5f);
    // t is half the view's height at distance 1. With a 60 degree field t is about 0.577, so at
    // aspect 16:9 the viewport point (1, 0.5, 10) gives x = 0.577 * 1.778 * 10, about 10.3, and y
    // = 0.
    Vec3 local{(v.x * 2.f - 1.f) * t * aspect() * v.z, (v.y * 2.f - 1.f) * t * v.z, v.z};
    const Transform& tr = transform();
    return tr.position() + tr.rotation() * local;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    return ViewportToWorldPoint(
        {s.x / float(std::max(Screen::Width(), 1)), s.y / float(std::max(Screen::Height(), 1)), s.z});
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Transform& tr = transform();
    Vec3 local = Inverse(tr.rotation()) * (world - tr.position());
    float t = std::tan(glm::radians(fieldOfView) * 0.5f);
    // A point in the camera's plane has no projection; keep it finite.
    float z = std::fabs(local.z) < 1e-6f ? (local.z < 0.f ? -1e-6f : 1e-6f) : local.z;
    // The true distance is returned, not the adjusted z. Behind the camera the negative z mirrors
    // x and y, so callers should check its sign first.
    return {(local.x / (z * t * aspect()) + 1.f) * 0.5f, (local.y / (z * t) + 1.f) * 0.5f, local.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 v = WorldToViewportPoint(world);
    return {v.x * float(Screen::Width()), v.y * float(Screen::Height()), v.z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    // Any positive distance gives the same direction; at zero the point would be the camera itself
    // and leave nothing to normalise.
    Vec3 p = ScreenToWorldPoint({screen.x, screen.y, 1.f});
    Vec3 o = transform().position();
    return {o, Normalized(p - o)};
}

Mat4 Camera::viewMatrix() const {
    const Transform& tr = transform();
    Mat4 world = glm::translate(Mat4(1.f), tr.position()) * glm::mat4_cast(tr.rotation());
    // GL looks down -z; the engine's cameras look down +z.
    return glm::scale(Mat4(1.f), Vec3{1.f, 1.f, -1.f}) * glm::inverse(world);
}

Mat4 Camera::projectionMatrix() const {
    // glm takes the full vertical angle in radians, and nearClip must be above zero.
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClip, farClip);
}

}  // namespace engine
