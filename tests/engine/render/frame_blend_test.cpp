// Drawing between game frames, and drawings that keep only the shadows up: what reaches the pixels.
#include "engine/render/frame_blend.h"

#include <vector>

#include "render_fixture.h"

using namespace engine;
using testing_render::IsRedish;
using testing_render::RenderTest;

namespace {

// Moves its object by `step` in every game frame.
class Mover : public Component {
public:
    Vec3 step{0.f};
    void OnFrame() override { transform().Translate(step); }
};

TEST(FrameBlend, PlacementsBlendPartOfTheWayAndJumpsLandAtOnce) {
    Mat4 from = glm::translate(Mat4(1.f), Vec3{-1.f, 0.f, 0.f});
    Mat4 to = glm::translate(Mat4(1.f), Vec3{1.f, 0.f, 0.f});
    Mat4 far = glm::translate(Mat4(1.f), Vec3{3.f, 0.f, 0.f});
    struct Case {
        const Mat4& previous;
        const Mat4& current;
        float amount;
        float x;
    } cases[] = {{from, to, 0.f, -1.f},
                 {from, to, 0.25f, -0.5f},
                 {from, to, 1.f, 1.f},
                 {to, to, 0.5f, 1.f},
                 {from, far, 0.5f, 3.f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(BlendPlacement(c.previous, c.current, c.amount)[3].x, c.x);
}

TEST_F(RenderTest, ABlendedDrawingShowsAMovingBoxBetweenItsLastTwoPlaces) {
    AddCamera();
    AddLight({50.f, 30.f, 0.f});
    MeshRenderer* box = AddBox({-1.f, 0.f, 5.f}, Color::Red());
    box->gameObject().AddComponent<Mover>()->step = {2.f, 0.f, 0.f};
    renderer_->SetBlending(true);
    renderer_->SetBlendAmount(0.5f);
    world_->RunFrames(1);  // from x = -1 to x = 1, drawn half way: over the centre
    EXPECT_TRUE(IsRedish(renderer_->ReadPixel(kWidth / 2, kHeight / 2)));
    for (float amount : {0.f, 1.f}) {
        renderer_->SetBlendAmount(amount);
        world_->Redraw();
        EXPECT_FALSE(IsRedish(renderer_->ReadPixel(kWidth / 2, kHeight / 2))) << amount;
    }
    EXPECT_FLOAT_EQ(box->transform().position().x, 1.f) << "the game's placement is untouched";

    // Without blending the drawing is the frame as it stands.
    renderer_->SetBlending(false);
    renderer_->SetBlendAmount(0.5f);
    world_->Redraw();
    EXPECT_FALSE(IsRedish(renderer_->ReadPixel(kWidth / 2, kHeight / 2)));
}

TEST_F(RenderTest, ABlendedDrawingSeesFromBetweenTheCamerasLastTwoPlaces) {
    Camera* cam = AddCamera({-1.f, 0.f, 0.f});
    cam->gameObject().AddComponent<Mover>()->step = {2.f, 0.f, 0.f};
    AddLight({50.f, 30.f, 0.f});
    AddBox({0.f, 0.f, 5.f}, Color::Red());
    renderer_->SetBlending(true);
    renderer_->SetBlendAmount(0.5f);
    world_->RunFrames(1);
    EXPECT_TRUE(IsRedish(renderer_->ReadPixel(kWidth / 2, kHeight / 2)));
    EXPECT_FLOAT_EQ(cam->transform().position().x, 1.f) << "the camera is put back after drawing";
    renderer_->SetBlendAmount(1.f);
    world_->Redraw();
    EXPECT_FALSE(IsRedish(renderer_->ReadPixel(kWidth / 2, kHeight / 2)));
}

// A headless run saves only its last frame: the frames before it keep the shadow maps up without
// drawing, and the last picture must be the one a run drawing every frame ends with, to the byte.
TEST_F(RenderTest, KeepingOnlyTheShadowsUpEndsWithTheSamePicture) {
    auto run = [&](bool everyFrame) {
        world_.reset();
        world_ = std::make_unique<World>();
        renderer_ = &world_->AddSubsystem<Renderer>();
        world_->SetRendering(true);
        Camera* cam = AddCamera({0.f, 14.f, -6.f});
        cam->transform().SetEulerAngles({60.f, 0.f, 0.f});
        // The camera drifts a little: the shadow volume of the first drawing is kept, so a run that
        // drew only the last frame would see its shadows on another grid of texels.
        auto* drift = cam->gameObject().AddComponent<Mover>();
        drift->step = {0.02f, 0.f, 0.01f};
        AddLight({40.f, 20.f, 0.f});
        auto* ground = CreateObject("Ground");
        ground->transform().SetLocalScale({60.f, 1.f, 60.f});
        ground->AddComponent<MeshRenderer>(Mesh::Plane(), Material::Create(Color::White()));
        for (int i = 0; i < 6; ++i) AddBox({-5.f + 2.f * float(i), 1.f, 3.f}, Color::Blue());
        MeshRenderer* mover = AddBox({-6.f, 1.f, 0.f}, Color::Red());
        auto* m = mover->gameObject().AddComponent<Mover>();
        m->step = {0.2f, 0.f, 0.f};
        for (int frame = 0; frame < 60; ++frame) {
            if (frame == 20) m->step = {0.f, 0.f, 0.f};  // it settles into the still map
            if (frame == 40) m->step = {0.f, 0.f, 0.15f};
            renderer_->SetPicture(everyFrame || frame == 59);
            world_->RunFrames(1);
        }
        return renderer_->ReadPixels();
    };
    std::vector<uint8_t> drawn = run(true);
    std::vector<uint8_t> kept = run(false);
    ASSERT_EQ(drawn.size(), kept.size());
    EXPECT_TRUE(drawn == kept);
}

}  // namespace
