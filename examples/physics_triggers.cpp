// Physics bodies and triggers: crates dropped from a height fall under gravity, collide and come
// to rest on a floor; a trigger zone in the middle counts who enters and who leaves, and turns red
// while anything is inside.
#include <cstdio>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "example_app.h"

using namespace engine;

namespace {

struct Counts {
    int entered = 0, left = 0, inside = 0;
};

// Counts trigger contacts and shows whether the zone holds anything.
class CountingZone : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        ++counts->entered, ++counts->inside;
        std::printf("%s entered the zone\n", other.gameObject().name().c_str());
        Paint();
    }
    void OnTriggerLeave(Collider&) override {
        ++counts->left, --counts->inside;
        Paint();
    }
    void Paint() {
        look->SetColor(counts->inside > 0 ? Color::Hex(0xd1495b, 0.5f) : Color::Hex(0x3f88c5, 0.25f));
    }

    std::shared_ptr<Material> look;
    Counts* counts = nullptr;  // outlives the world
};

}  // namespace

int main(int argc, char** argv) {
    example::Args args = example::ParseArgs(argc, argv, 150);
    Counts counts;
    int code = example::Run(args, [&] {
        GameObject* cam = CreateObject("Camera");
        cam->transform().SetPosition({0.f, 6.f, -14.f});
        cam->transform().SetEulerAngles({18.f, 0.f, 0.f});
        cam->AddComponent<Camera>();
        CreateObject("Sun")->AddComponent<Light>()->transform().SetEulerAngles({55.f, 30.f, 0.f});

        GameObject* floor = CreateObject("Floor");
        floor->transform().SetLocalScale({30.f, 1.f, 30.f});
        floor->AddComponent<MeshRenderer>(Mesh::Plane(), Material::Create(Color::Hex(0x8f9a6a)));
        // The floor's solid box lies just below its visible plane.
        floor->AddComponent<BoxCollider>(Vec3{1.f, 0.2f, 1.f}, Vec3{0.f, -0.1f, 0.f});

        GameObject* zoneObj = CreateObject("Zone");
        zoneObj->transform().SetPosition({0.f, 1.f, 0.f});
        zoneObj->transform().SetLocalScale({3.f, 2.f, 3.f});
        zoneObj->AddComponent<BoxCollider>(Vec3{1.f}, Vec3{0.f}, /*trigger=*/true);
        auto* zone = zoneObj->AddComponent<CountingZone>();
        zone->counts = &counts;
        zone->look = Material::Create(Color::Hex(0x3f88c5, 0.25f));
        zoneObj->AddComponent<MeshRenderer>(Mesh::Box(), zone->look);

        for (int i = 0; i < 7; ++i) {
            GameObject* crate = CreateObject("Crate " + std::to_string(i + 1));
            crate->transform().SetPosition(
                {-4.5f + 1.5f * float(i), 3.f + 0.7f * float(i), 0.3f * float(i % 3)});
            crate->transform().SetEulerAngles({10.f * float(i), 25.f * float(i), 0.f});
            crate->AddComponent<MeshRenderer>(Mesh::Box(), Material::Create(Color::Hex(0xf2a900)));
            crate->AddComponent<BoxCollider>(Vec3{1.f});
            crate->AddComponent<RigidBody>()->SetMass(20.f);
        }
    });
    std::printf("entered %d, left %d, inside %d\n", counts.entered, counts.left, counts.inside);
    return code;
}
