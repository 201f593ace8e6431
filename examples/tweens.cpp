// Tweens and easing: one box per easing curve slides left to right over a second, so the picture
// half-way shows how far each curve has got; a sequence turns, lifts and shakes a last box.
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "example_app.h"

using namespace engine;

int main(int argc, char** argv) {
    // Half a second in: the curves are at different places along the same path.
    example::Args args = example::ParseArgs(argc, argv, 30);
    return example::Run(args, [] {
        GameObject* cam = CreateObject("Camera");
        cam->transform().SetPosition({0.f, 0.f, -16.f});
        cam->AddComponent<Camera>();
        CreateObject("Sun")->AddComponent<Light>()->transform().SetEulerAngles({30.f, 20.f, 0.f});

        const Ease eases[] = {Ease::Linear,     Ease::InQuad,  Ease::OutCubic,
                              Ease::InOutQuart, Ease::OutBack, Ease::OutElastic};
        for (int i = 0; i < 6; ++i) {
            GameObject* box = CreateObject("Eased");
            box->transform().SetPosition({-7.f, 4.f - 1.4f * float(i), 0.f});
            box->transform().SetLocalScale(Vec3{0.8f});
            box->AddComponent<MeshRenderer>(Mesh::Box(), Material::Create(Color::Hex(0x3f88c5)));
            GameObject* rail = CreateObject("Rail");
            rail->transform().SetPosition({0.f, 4.f - 1.4f * float(i), 0.6f});
            rail->transform().SetLocalScale({14.f, 0.1f, 0.1f});
            rail->AddComponent<MeshRenderer>(Mesh::Box(), Material::Create(Color::Hex(0x57606a)));
            // Every tween ends at x = 7 after one second; only the curve differs.
            tween::MoveXTo(box->transform(), 7.f, 1.f).WithEase(eases[i]);
        }

        GameObject* last = CreateObject("Sequenced");
        last->transform().SetPosition({0.f, -5.f, 0.f});
        last->AddComponent<MeshRenderer>(Mesh::Box(), Material::Create(Color::Hex(0xf2a900)));
        Transform& t = last->transform();
        tween::NewSequence()
            .Then(tween::TurnTo(t, Vec3{0.f, 90.f, 0.f}, 0.2f))
            .Then(tween::MoveYTo(t, -4.f, 0.2f).WithEase(Ease::OutQuad))
            .Then(tween::ShakeScale(t, 0.4f, 0.3f));
    });
}
