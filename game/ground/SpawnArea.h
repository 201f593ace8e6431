#pragma once
// An authoring aid: an area outlined by a curve, where copies of a template may be scattered.
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/handle.h"
#include "engine/core/template.h"

namespace game {

class SpawnArea : public engine::Component {
public:
    std::vector<engine::Vec3> GetSpawnPoints() const { return spawnPoints; }
    int SpawnCount() const { return spawnCount; }

    // Even-odd rule on x and z: inside when a ray towards -x crosses the outline an odd number of
    // times. The polygon closes from its last vertex back to the first.
    static bool IsPointInPolygon(engine::Vec3 point, const std::vector<engine::Vec3>& polygon);

    int count = 20;
    float density = 1.f;
    int spawnCount = 1;
    engine::Color pointColor{0.f, 1.f, 0.f, 1.f};
    engine::Template spawnPrefab;
    engine::Handle<engine::Curve> curve;
    std::vector<engine::Vec3> spawnPoints;
};

}  // namespace game
