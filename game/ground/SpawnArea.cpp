#include "game/ground/SpawnArea.h"

namespace game {

bool SpawnArea::IsPointInPolygon(engine::Vec3 point, const std::vector<engine::Vec3>& polygon) {
    bool inside = false;
    size_t n = polygon.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const engine::Vec3& a = polygon[i];
        const engine::Vec3& b = polygon[j];
        // Half-open z span, so a ray through a shared vertex counts it once.
        if ((a.z > point.z) == (b.z > point.z)) continue;
        float x = a.x + (point.z - a.z) * (b.x - a.x) / (b.z - a.z);
        if (point.x < x) inside = !inside;
    }
    return inside;
}

}  // namespace game
