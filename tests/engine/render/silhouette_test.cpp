// The silhouette on screen: a flat shape where the scene hides the object, its usual look where it
// is in sight, whatever its own parts hide of each other.
#include "engine/render/silhouette.h"

#include "render_fixture.h"

using namespace engine;
using testing_render::RenderTest;

namespace {

bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 0.05f && std::fabs(a.g - b.g) < 0.05f && std::fabs(a.b - b.b) < 0.05f;
}

MeshRenderer* Unlit(MeshRenderer* r) {
    r->material().SetLit(false);
    return r;
}

class SilhouetteTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        camera = AddCamera();
        // The object: a body with a part in front of it, both its children; a wall hides its left half.
        object = CreateObject("Crane");
        body = Unlit(AddBox({0.f, 0.f, 8.f}, Color::Green(), {2.f, 1.f, 1.f}));
        body->transform().SetParent(&object->transform(), true);
        part = Unlit(AddBox({0.5f, 0.f, 7.f}, Color::Blue(), {0.4f, 0.4f, 0.4f}));
        part->transform().SetParent(&object->transform(), true);
        wall = Unlit(AddBox({-0.6f, 0.f, 5.f}, Color::Red(), {1.f, 2.f, 0.2f}));
        silhouette = object->AddComponent<Silhouette>();
        silhouette->color = Color::White();
    }
    Color At(float x, float y, float z) {
        Vec3 s = camera->WorldToScreenPoint({x, y, z});
        return Frame(int(s.x), int(s.y));
    }
    Camera* camera = nullptr;
    GameObject* object = nullptr;
    MeshRenderer *body = nullptr, *part = nullptr, *wall = nullptr;
    Silhouette* silhouette = nullptr;
};

TEST_F(SilhouetteTest, HiddenPartsShowFlatAndTheRestAsUsual) {
    struct Probe {
        const char* what;
        Vec3 at;
        Color expected;
    };
    const Probe probes[] = {
        {"body behind the wall", {-0.7f, 0.f, 7.5f}, Color::White()},
        {"wall beside the body", {-0.6f, 0.8f, 4.9f}, Color::Red()},
        {"body in sight", {0.1f, 0.3f, 7.5f}, Color::Green()},
        {"a part in front of its own body", {0.5f, 0.f, 6.8f}, Color::Blue()},
        {"nothing", {1.6f, 0.f, 7.5f}, Color::Black()},
    };
    for (const Probe& p : probes) {
        Color c = At(p.at.x, p.at.y, p.at.z);
        EXPECT_TRUE(Near(c, p.expected)) << p.what << ": " << c.r << " " << c.g << " " << c.b;
    }

    silhouette->color = Color::Hex(0x336699);
    EXPECT_TRUE(Near(At(-0.7f, 0.f, 7.5f), Color::Hex(0x336699))) << "recoloured at once";
    silhouette->SetEnabled(false);
    EXPECT_TRUE(Near(At(-0.7f, 0.f, 7.5f), Color::Red())) << "without it the wall hides the body";
    EXPECT_TRUE(Near(At(0.1f, 0.3f, 7.5f), Color::Green()));
}

}  // namespace
