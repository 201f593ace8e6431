#pragma once
// One scrap piece: shows one palette colour of its batch and hugs the conveyor surface below it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/vector.h"
#include "engine/physics/physics_world.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class Scrap : public engine::Component {
public:
    void Play(const std::vector<engine::Vec2>& colorCoords);
    void Complete();

    void OnCreate() override;
    void OnFrame() override;

    engine::Handle<engine::MeshRenderer> mesh;
    engine::RaycastHit hit;
    engine::Vec2 coord{1.f, 1.f};

private:
    void SetColor(const std::vector<engine::Vec2>& colorCoords);
    engine::Routine FollowGround();
};

}  // namespace game
