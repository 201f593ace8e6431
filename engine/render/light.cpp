/*
 * Keeps the enabled lights in the order they were enabled, so Main gives the one at the front, and
 * disabling that one passes the role to the next.
 */
#include "engine/render/light.h"

#include <algorithm>
#include <vector>

#include "engine/core/transform.h"

namespace engine {

namespace {
std::vector<Light*>& Lights() {
    static std::vector<Light*> list;
    return list;
}
}  // namespace

Light* Light::Main() {
    return Lights().empty() ? nullptr : Lights().front();
}

Vec3 Light::direction() const {
    return transform().forward();
}

void Light::OnEnable() {
    auto& l = Lights();
    // Enabling twice keeps the light's place.
    if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
}

void Light::OnDisable() {
    auto& l = Lights();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

}  // namespace engine
