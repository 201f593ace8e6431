/*
 * Gives the object a random local yaw from -90 to 90 degrees, keeping its other angles.
 */
#include "game/ground/RandomRot.h"

#include "engine/core/random.h"
#include "engine/core/transform.h"

namespace game {

void RandomRot::OnValidate() {
    engine::Vec3 e = transform().localEulerAngles();
    e.y = engine::Random::Range(-90.f, 90.f);
    transform().SetLocalEulerAngles(e);
}

}  // namespace game
