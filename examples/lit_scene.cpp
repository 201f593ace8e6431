// A lit scene with shadows: a sun, a camera, a ground that receives shadows and a few boxes and
// spheres that cast them, in fog. The smallest picture the renderer makes.
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "example_app.h"

using namespace engine;

int main(int argc, char** argv) {
    example::Args args = example::ParseArgs(argc, argv, 2);
    return example::Run(args, [] {
        RenderSettings& rs = RenderSettings::Current();
        rs.shadows = true;
        rs.shadowDistance = 40.f;
        rs.fog = true;
        rs.fogStart = 20.f;
        rs.fogEnd = 70.f;

        GameObject* cam = CreateObject("Camera");
        cam->transform().SetPosition({0.f, 5.f, -9.f});
        cam->transform().SetEulerAngles({24.f, 0.f, 0.f});
        cam->AddComponent<Camera>();

        // A light's direction is its forward axis: down and across the yard.
        GameObject* sun = CreateObject("Sun");
        sun->transform().SetEulerAngles({50.f, 35.f, 0.f});
        sun->AddComponent<Light>();

        GameObject* ground = CreateObject("Ground");
        ground->transform().SetLocalScale({60.f, 1.f, 60.f});
        ground->AddComponent<MeshRenderer>(Mesh::Plane(), Material::Create(Color::Hex(0x8f9a6a)))
            ->castShadows = false;

        const Color colours[] = {Color::Hex(0xf2a900), Color::Hex(0x3f88c5), Color::Hex(0xd1495b)};
        for (int i = 0; i < 6; ++i) {
            GameObject* box = CreateObject("Box");
            box->transform().SetPosition(
                {-5.f + 2.f * float(i), 0.5f + 0.25f * float(i % 3), float(i % 2) * 2.f});
            box->transform().SetEulerAngles({0.f, 20.f * float(i), 0.f});
            box->transform().SetLocalScale(Vec3{1.f + 0.25f * float(i % 3)});
            box->AddComponent<MeshRenderer>(Mesh::Box(), Material::Create(colours[i % 3]));
        }
        GameObject* ball = CreateObject("Ball");
        ball->transform().SetPosition({0.f, 1.5f, 4.f});
        ball->transform().SetLocalScale(Vec3{3.f});
        ball->AddComponent<MeshRenderer>(Mesh::Sphere(), Material::Create(Color::Hex(0xe0e0e0)));
    });
}
