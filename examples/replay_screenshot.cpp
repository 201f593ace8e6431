// The replay and screenshot loop that tests and demos use: a recorded script of touch and key
// events is fed frame by frame through the same input state a finger and a keyboard fill, a
// component follows the finger across the ground (and the arrow keys lift it), and the last frame
// is saved as PNG. Headless, the same script gives the same picture every time.
#include <cstdio>

#include "engine/platform/replay.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "example_app.h"

using namespace engine;

namespace {

// Drag to the right and up the screen, lift with the Up key, let go.
const char* kScript = R"(# frame  event
5 touch down 400 300
10 touch move 640 360
20 touch move 880 420
25 key down Up
40 key up Up
45 touch up
)";

// Slides towards the ground point under the finger; Up raises it.
class FollowFinger : public Component {
public:
    void OnFrame() override {
        if (Input::GetKey(Key::Up)) transform().Translate({0.f, 3.f * Time::DeltaTime(), 0.f});
        if (Input::TouchCount() == 0 || !camera) return;
        Vec2 p = Input::GetTouch(0).position;
        Vec3 on = camera->ScreenToWorldPoint({p.x, p.y, 20.f});
        Vec3 at = transform().position();
        transform().SetPosition(at + (Vec3{on.x, at.y, on.z} - at) * 0.25f);
    }
    Camera* camera = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    example::Args args = example::ParseArgs(argc, argv, 60);
    std::unique_ptr<ReplayInput> replay;
    try {
        replay = std::make_unique<ReplayInput>(ParseReplay(kScript, "replay_screenshot"));
    } catch (const ReplayError& e) {
        std::fprintf(stderr, "example: %s\n", e.what());
        return 1;
    }
    return example::Run(
        args,
        [] {
            GameObject* camObj = CreateObject("Camera");
            camObj->transform().SetPosition({0.f, 12.f, -12.f});
            camObj->transform().SetEulerAngles({45.f, 0.f, 0.f});
            auto* camera = camObj->AddComponent<Camera>();
            CreateObject("Sun")->AddComponent<Light>()->transform().SetEulerAngles({50.f, -30.f, 0.f});
            GameObject* ground = CreateObject("Ground");
            ground->transform().SetLocalScale({40.f, 1.f, 40.f});
            ground->AddComponent<MeshRenderer>(Mesh::Plane(), Material::Create(Color::Hex(0x8f9a6a)))
                ->castShadows = false;
            GameObject* puck = CreateObject("Puck");
            puck->transform().SetPosition({0.f, 0.5f, 0.f});
            puck->AddComponent<MeshRenderer>(Mesh::Cylinder(), Material::Create(Color::Hex(0xd1495b)));
            puck->AddComponent<FollowFinger>()->camera = camera;
        },
        [&](long) { Input::Feed(replay->Next()); });
}
