// What the renderer puts on screen, checked on pixels of an offscreen frame.
#include <algorithm>
#include <cmath>

#include "engine/render/line_renderer.h"
#include "engine/render/overlay.h"
#include "engine/render/palette.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "render_fixture.h"

using namespace engine;
using testing_render::IsRedish;
using testing_render::RenderTest;

namespace {

float ColorDistance(Color a, Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

TEST_F(RenderTest, RedBoxInFrontOfTheCameraGivesARedCentre) {
    AddCamera();
    AddLight({50.f, 30.f, 0.f});
    AddBox({0.f, 0.f, 5.f}, Color::Red());
    Color c = Centre();
    EXPECT_TRUE(IsRedish(c)) << c.r << " " << c.g << " " << c.b;
}

// Whole faces are skipped on the CPU when they face away; from every side the box must still show.
TEST_F(RenderTest, BoxIsSeenFromEverySide) {
    Camera* cam = AddCamera();
    AddLight({50.f, 30.f, 0.f});
    AddBox({0.f, 0.f, 0.f}, Color::Red(), {1.f, 2.f, 0.5f});
    // A mirrored copy (negative scale) turns its winding inside out and must still show.
    AddBox({0.f, 0.f, 0.f}, Color::Red(), {-1.f, 2.f, 0.5f})->gameObject().SetActive(false);
    const Vec3 eyes[] = {{0, 0, -5},    {0, 0, 5},      {5, 0, 0},  {-5, 0, 0},
                         {0, 6, 0.01f}, {0, -6, 0.01f}, {3, 3, -3}, {-3, -2, 4}};
    for (Vec3 eye : eyes) {
        cam->transform().SetPosition(eye);
        cam->transform().LookAt({0.f, 0.f, 0.f});
        Color c = Centre();
        EXPECT_TRUE(IsRedish(c) || (c.r > 0.1f && c.g < 0.05f && c.b < 0.05f))
            << "from " << eye.x << "," << eye.y << "," << eye.z << ": " << c.r << " " << c.g << " " << c.b;
    }
    // The same views of a mirrored box.
    auto boxes = world_->FindObjectsOfType<MeshRenderer>(true);
    ASSERT_EQ(boxes.size(), 2u);
    boxes[0]->gameObject().SetActive(false);
    boxes[1]->gameObject().SetActive(true);
    for (Vec3 eye : eyes) {
        cam->transform().SetPosition(eye);
        cam->transform().LookAt({0.f, 0.f, 0.f});
        Color c = Centre();
        EXPECT_TRUE(c.r > 0.1f && c.g < 0.05f && c.b < 0.05f)
            << "mirrored, from " << eye.x << "," << eye.y << "," << eye.z << ": " << c.r << " " << c.g << " "
            << c.b;
    }
}

TEST_F(RenderTest, FogTurnsAFarBoxTowardsTheFogColour) {
    AddCamera();
    AddLight({50.f, 30.f, 0.f});
    RenderSettings& rs = RenderSettings::Current();
    rs.fog = true;
    rs.fogColor = Color::Blue();
    rs.fogStart = 10.f;
    rs.fogEnd = 100.f;
    MeshRenderer* near = AddBox({0.f, 0.f, 5.f}, Color::Red());
    Color nearColor = Centre();
    near->gameObject().SetActive(false);
    AddBox({0.f, 0.f, 80.f}, Color::Red(), Vec3{20.f});
    Color farColor = Centre();
    EXPECT_LT(ColorDistance(farColor, Color::Blue()), ColorDistance(nearColor, Color::Blue()) - 0.5f);
    EXPECT_GT(farColor.b, 0.5f);
    // The end distance is a run-time setting: pushed out, the far box clears up.
    rs.fogEnd = 1000.f;
    EXPECT_GT(Centre().r, farColor.r + 0.2f);
}

// Small pieces take their fog per vertex, big faces per pixel: both must give the fog of the
// distance. Unlit red under blue fog from 10 to 100: the clear share is (100 - d) / 90.
TEST_F(RenderTest, FogMatchesTheDistanceOnSmallPiecesAndBigFaces) {
    AddCamera();
    RenderSettings& rs = RenderSettings::Current();
    rs.fog = true;
    rs.fogColor = Color::Blue();
    rs.fogStart = 10.f;
    rs.fogEnd = 100.f;
    const struct {
        float size, nearFace;
    } cases[] = {{1.f, 40.f}, {1.f, 79.5f}, {30.f, 40.f}, {30.f, 79.5f}, {1.f, 5.f}, {1.f, 95.f}};
    for (const auto& c : cases) {
        MeshRenderer* box = AddBox({0.f, 0.f, c.nearFace + c.size * 0.5f}, Color::Red(), Vec3{c.size});
        box->sharedMaterial()->SetLit(false);
        float clear = std::clamp((100.f - c.nearFace) / 90.f, 0.f, 1.f);
        Color got = Centre();
        EXPECT_NEAR(got.r, clear, 0.02f) << "size " << c.size << " at " << c.nearFace;
        EXPECT_NEAR(got.b, 1.f - clear, 0.02f) << "size " << c.size << " at " << c.nearFace;
        box->gameObject().SetActive(false);
    }
}

// A face square to the sun takes all its light, lit per vertex (a box) or per pixel (a sphere).
TEST_F(RenderTest, AFaceTowardsTheSunTakesAmbientAndDirectLight) {
    AddCamera();
    AddLight({0.f, 0.f, 0.f});  // shines along +z, straight at the faces the camera sees
    RenderSettings& rs = RenderSettings::Current();
    rs.shadows = false;
    rs.ambientLight = Color(0.2f, 0.2f, 0.2f, 1.f);
    const Color grey(0.4f, 0.4f, 0.4f, 1.f);
    AddBox({0.f, 0.f, 5.f}, grey);
    EXPECT_NEAR(Centre().g, 0.4f * 1.2f, 0.02f);
    world_->FindObjectsOfType<MeshRenderer>()[0]->gameObject().SetActive(false);
    auto* ball = CreateObject("Ball");
    ball->transform().SetPosition({0.f, 0.f, 5.f});
    ball->AddComponent<MeshRenderer>(Mesh::Sphere(), Material::Create(grey));
    EXPECT_NEAR(Centre().g, 0.4f * 1.2f, 0.03f);
}

TEST_F(RenderTest, DisabledOrInactiveRendererDrawsNothing) {
    AddCamera();
    AddLight({50.f, 30.f, 0.f});
    MeshRenderer* box = AddBox({0.f, 0.f, 5.f}, Color::Red());
    ASSERT_TRUE(IsRedish(Centre()));
    box->SetEnabled(false);
    EXPECT_EQ(Centre(), Color::Black());
    box->SetEnabled(true);
    box->gameObject().SetActive(false);
    EXPECT_EQ(Centre(), Color::Black());
    box->gameObject().SetActive(true);
    EXPECT_TRUE(IsRedish(Centre()));
}

TEST_F(RenderTest, ShadowsOffRemovesTheShadowUnderABox) {
    Camera* cam = AddCamera({0.f, 12.f, 0.f});
    cam->transform().SetEulerAngles({90.f, 0.f, 0.f});  // straight down
    Light* sun = AddLight({40.f, 0.f, 0.f});
    auto* ground = CreateObject("Ground");
    ground->transform().SetLocalScale({40.f, 1.f, 40.f});
    ground->AddComponent<MeshRenderer>(Mesh::Plane(), Material::Create(Color::White()));
    AddBox({0.f, 2.f, 0.f}, Color::Red(), Vec3{2.f});

    // Where the box's centre falls along the light onto the ground.
    Vec3 d = sun->direction();
    ASSERT_LT(d.y, -0.1f);
    Vec3 onGround = Vec3{0.f, 2.f, 0.f} + d * (2.f / -d.y);
    Vec3 s = cam->WorldToScreenPoint(onGround);
    // The same distance on the other side of the box is in the light.
    Vec3 lit = cam->WorldToScreenPoint({-onGround.x, 0.f, -onGround.z});
    RenderSettings::Current().shadows = true;
    Color shadowed = Frame(int(s.x), int(s.y)), open = Frame(int(lit.x), int(lit.y));
    EXPECT_LT(shadowed.r, open.r - 0.2f) << "a shadow falls next to the box";
    RenderSettings::Current().shadows = false;
    Color noShadow = Frame(int(s.x), int(s.y));
    EXPECT_NEAR(noShadow.r, open.r, 0.03f);
    // Distance is a run-time setting too: a shadow distance short of the ground drops the shadow.
    RenderSettings::Current().shadows = true;
    RenderSettings::Current().shadowDistance = 2.f;
    EXPECT_NEAR(Frame(int(s.x), int(s.y)).r, open.r, 0.03f);
}

// Still casters are kept in a map that is not redrawn every frame: a box that moves must take its
// shadow along at once and leave none behind for long.
TEST_F(RenderTest, ShadowFollowsABoxThatMovesAndGoesWithIt) {
    Camera* cam = AddCamera({0.f, 14.f, 0.f});
    cam->transform().SetEulerAngles({90.f, 0.f, 0.f});
    Light* sun = AddLight({40.f, 0.f, 0.f});
    auto* ground = CreateObject("Ground");
    ground->transform().SetLocalScale({60.f, 1.f, 60.f});
    ground->AddComponent<MeshRenderer>(Mesh::Plane(), Material::Create(Color::White()));
    MeshRenderer* box = AddBox({-3.f, 2.f, 0.f}, Color::Red(), Vec3{2.f});
    Vec3 d = sun->direction();
    auto shadowAt = [&](float x) {
        Vec3 s = cam->WorldToScreenPoint(Vec3{x, 2.f, 0.f} + d * (2.f / -d.y));
        return renderer_->ReadPixel(int(s.x), int(s.y)).r;
    };
    world_->RunFrames(1);
    float lit = 0.f;
    {
        Vec3 s = cam->WorldToScreenPoint({-3.f, 0.f, -4.f});
        lit = renderer_->ReadPixel(int(s.x), int(s.y)).r;
    }
    ASSERT_LT(shadowAt(-3.f), lit - 0.2f);
    box->transform().SetPosition({3.f, 2.f, 0.f});
    world_->RunFrames(1);
    EXPECT_LT(shadowAt(3.f), lit - 0.2f) << "the moved box casts at once";
    world_->RunFrames(30);
    EXPECT_NEAR(shadowAt(-3.f), lit, 0.03f) << "no shadow is left where it was";
    EXPECT_LT(shadowAt(3.f), lit - 0.2f) << "settled again, it still casts";
    box->gameObject().SetActive(false);
    world_->RunFrames(30);
    EXPECT_NEAR(shadowAt(3.f), lit, 0.03f) << "a hidden box casts nothing";
    // Moving every frame it is drawn only into the map of moving casters, which must not keep
    // where it was.
    box->gameObject().SetActive(true);
    for (int i = 0; i <= 20; ++i) {
        box->transform().SetPosition({3.f - 0.3f * float(i), 2.f, 0.f});
        world_->RunFrames(1);
    }
    EXPECT_LT(shadowAt(-3.f), lit - 0.2f) << "it casts where it is";
    EXPECT_NEAR(shadowAt(3.f), lit, 0.03f) << "and nothing where it set off";
}

// While something moves the lit pass reads the moving casters drawn over a copy of the still map:
// still shadows must stay in it, also those of casters that joined the still map meanwhile.
TEST_F(RenderTest, StillShadowsStayWhileSomethingMoves) {
    Camera* cam = AddCamera({0.f, 14.f, 0.f});
    cam->transform().SetEulerAngles({90.f, 0.f, 0.f});
    Light* sun = AddLight({40.f, 0.f, 0.f});
    auto* ground = CreateObject("Ground");
    ground->transform().SetLocalScale({60.f, 1.f, 60.f});
    ground->AddComponent<MeshRenderer>(Mesh::Plane(), Material::Create(Color::White()));
    AddBox({-4.f, 2.f, -5.f}, Color::Red(), Vec3{2.f});
    MeshRenderer* mover = AddBox({3.f, 2.f, 0.f}, Color::Red(), Vec3{2.f});
    Vec3 d = sun->direction();
    auto shadowAt = [&](Vec3 box) {
        Vec3 s = cam->WorldToScreenPoint(box + d * (box.y / -d.y));
        return renderer_->ReadPixel(int(s.x), int(s.y)).r;
    };
    world_->RunFrames(1);
    Vec3 open = cam->WorldToScreenPoint({0.f, 0.f, -7.f});
    float lit = renderer_->ReadPixel(int(open.x), int(open.y)).r;
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        float x = 3.f - 0.15f * float(i);
        mover->transform().SetPosition({x, 2.f, 0.f});
        if (i == 10) AddBox({4.f, 2.f, -5.f}, Color::Red(), Vec3{2.f});
        world_->RunFrames(1);
        EXPECT_LT(shadowAt({-4.f, 2.f, -5.f}), lit - 0.2f) << "the still box";
        EXPECT_LT(shadowAt({x, 2.f, 0.f}), lit - 0.2f) << "the moving box";
        if (i >= 10) {
            EXPECT_LT(shadowAt({4.f, 2.f, -5.f}), lit - 0.2f) << "the box that joined";
        }
    }
}

TEST_F(RenderTest, SharedMaterialColoursEveryUserAndOwnCopiesStayApart) {
    Camera* cam = AddCamera({0.f, 0.f, -6.f});
    cam->fieldOfView = 60.f;
    auto shared = Material::Create(Color::Red());
    auto* left = AddBox({-1.5f, 0.f, 0.f}, Color::White());
    auto* right = AddBox({1.5f, 0.f, 0.f}, Color::White());
    left->SetSharedMaterial(shared);
    right->SetSharedMaterial(shared);
    shared->SetLit(false);
    Vec3 l = cam->WorldToScreenPoint({-1.5f, 0.f, -0.5f}), r = cam->WorldToScreenPoint({1.5f, 0.f, -0.5f});
    shared->SetColor(Color::Green());
    EXPECT_EQ(Frame(int(l.x), int(l.y)), Color::Green());
    EXPECT_EQ(Frame(int(r.x), int(r.y)), Color::Green());
    right->material().SetColor(Color::Blue());
    EXPECT_EQ(shared->color(), Color::Green());
    EXPECT_EQ(Frame(int(l.x), int(l.y)), Color::Green());
    EXPECT_EQ(Frame(int(r.x), int(r.y)), Color::Blue());
}

// Meshes whose vertices are all white skip reading the vertex colour; any other colour must still
// tint the material, and a mesh painted white again must take the material's colour alone.
TEST_F(RenderTest, VertexColoursTintTheMaterialAndWhiteVerticesLeaveIt) {
    Camera* cam = AddCamera({0.f, 0.f, -6.f});
    cam->fieldOfView = 60.f;
    auto yellow = Material::Create(Color(1.f, 1.f, 0.f));
    yellow->SetLit(false);
    auto* plain = AddBox({-1.5f, 0.f, 0.f}, Color::White());
    auto* painted = AddBox({1.5f, 0.f, 0.f}, Color::White());
    plain->SetSharedMaterial(yellow);
    painted->SetSharedMaterial(yellow);
    painted->mesh().SetAllColors(Color::Red());
    Vec3 l = cam->WorldToScreenPoint({-1.5f, 0.f, -0.5f}), r = cam->WorldToScreenPoint({1.5f, 0.f, -0.5f});
    EXPECT_EQ(Frame(int(l.x), int(l.y)), Color(1.f, 1.f, 0.f));
    EXPECT_EQ(Frame(int(r.x), int(r.y)), Color::Red());
    painted->mesh().SetAllColors(Color::White());
    EXPECT_EQ(Frame(int(r.x), int(r.y)), Color(1.f, 1.f, 0.f));
}

TEST_F(RenderTest, PaletteCellsShowTheirColourAtTheirCoordinate) {
    AddCamera();
    auto palette = Palette::DefaultColors();
    auto material = Material::Create(Color::White(), Palette::MakeTexture(palette));
    material->SetLit(false);
    MeshRenderer* box = AddBox({0.f, 0.f, 4.f}, Color::White());
    box->SetSharedMaterial(material);
    const int cells[][2] = {{1, 1}, {10, 10}, {3, 7}, {10, 1}, {1, 10}, {6, 5}};
    for (auto& cell : cells) {
        box->mesh().SetAllUv(Palette::CellUv(cell[0], cell[1]));
        Color want = palette[size_t((cell[1] - 1) * 10 + (cell[0] - 1))];
        EXPECT_LT(ColorDistance(Centre(), want), 0.02f) << "cell " << cell[0] << "," << cell[1];
    }
}

TEST_F(RenderTest, TextureOffsetScrollsTheTexture) {
    AddCamera();
    const uint8_t px[] = {255, 0, 0, 255, 0, 255, 0, 255};  // red | green
    auto material = Material::Create(Color::White(), Texture::Create(2, 1, px, TextureFilter::Nearest));
    material->SetLit(false);
    MeshRenderer* box = AddBox({0.f, 0.f, 4.f}, Color::White());
    box->SetSharedMaterial(material);
    box->mesh().SetAllUv({0.25f, 0.5f});
    EXPECT_EQ(Centre(), Color::Red());
    material->SetTextureOffset({0.5f, 0.f});
    EXPECT_EQ(Centre(), Color::Green());
    material->SetTextureOffset({7.5f, 3.f});  // offsets wrap
    EXPECT_EQ(Centre(), Color::Green());
}

TEST_F(RenderTest, ThousandsOfEqualBoxesTakeFewDrawCalls) {
    AddCamera({0.f, 30.f, -30.f})->transform().SetEulerAngles({45.f, 0.f, 0.f});
    AddLight({50.f, 30.f, 0.f});
    auto a = Material::Create(Color::Red()), b = Material::Create(Color::Green());
    for (int i = 0; i < 3000; ++i) {
        auto* go = CreateObject("Junk");
        go->transform().SetPosition({float(i % 60) - 30.f, 0.f, float(i / 60) - 25.f});
        go->AddComponent<MeshRenderer>(Mesh::Box(), i % 2 ? a : b);
    }
    world_->RunFrames(1);
    EXPECT_GT(renderer_->stats().meshInstances, 2000);
    EXPECT_LT(renderer_->stats().drawCalls, 120);
}

// Meshes are uploaded in as many side-by-side copies as are drawn together: hundreds of scrap pieces,
// each with its own mesh, must not hold hundreds of copies each.
TEST_F(RenderTest, OwnMeshesHoldOneCopySharedOnesGrowWithUse) {
    AddCamera({0.f, 30.f, -30.f})->transform().SetEulerAngles({45.f, 0.f, 0.f});
    MeshRenderer* own = AddBox({0.f, 0.f, 0.f}, Color::Red());
    own->mesh().SetAllUv({0.5f, 0.5f});
    auto shared = Mesh::MakeBox();
    auto m = Material::Create(Color::Green());
    for (int i = 0; i < 100; ++i) {
        auto* go = CreateObject("Junk");
        go->transform().SetPosition({float(i % 10) * 2.f, 0.f, float(i / 10) * 2.f});
        go->AddComponent<MeshRenderer>(shared, m);
    }
    world_->RunFrames(1);
    EXPECT_EQ(own->sharedMesh()->gpu.copies, 1);
    EXPECT_GE(shared->gpu.copies, 32);
    EXPECT_LE(shared->gpu.copies, 128);
}

class FillQuads : public OverlaySource {
public:
    std::vector<OverlayQuad> quads;
    void FillOverlay(OverlayBatch& batch) override {
        for (auto& q : quads) batch.Add(q);
    }
};

OverlayQuad WholeFrameQuad(Color color, int width, int height) {
    OverlayQuad q;
    q.min = {0.f, 0.f};
    q.max = {float(width), float(height)};
    q.color = color;
    return q;
}

TEST_F(RenderTest, OverlayDrawsOverTheSceneInOrderAndBlends) {
    AddCamera();
    AddBox({0.f, 0.f, 5.f}, Color::Red());
    FillQuads src;
    OverlayQuad back = WholeFrameQuad(Color::Blue(), kWidth, kHeight);
    OverlayQuad front = back;
    front.color = Color::Green().WithAlpha(0.5f);
    src.quads = {back, front};
    Overlay::AddSource(&src);
    Color c = Centre();
    Overlay::RemoveSource(&src);
    EXPECT_NEAR(c.g, 0.5f, 0.02f);
    EXPECT_NEAR(c.b, 0.5f, 0.02f);
    EXPECT_LT(c.r, 0.02f);
    EXPECT_TRUE(Overlay::Sources().empty());
}

// A screen the overlay hides whole (a loading panel) is not drawn underneath; anything less is.
TEST_F(RenderTest, AnOverlayThatHidesTheWholeFrameSkipsTheScene) {
    AddCamera();
    AddBox({0.f, 0.f, 5.f}, Color::Red());
    FillQuads src;
    src.quads = {WholeFrameQuad(Color::Blue(), kWidth, kHeight)};
    Overlay::AddSource(&src);
    EXPECT_EQ(Centre(), Color::Blue());
    EXPECT_EQ(renderer_->stats().drawCalls, 1) << "the overlay alone";
    // An opaque picture hides it as well; one see-through texel is enough to draw the scene.
    std::vector<uint8_t> px(4 * 4 * 4, 255);
    src.quads[0].texture = Texture::Create(4, 4, px.data());
    EXPECT_EQ(Centre(), Color::Blue());
    EXPECT_EQ(renderer_->stats().drawCalls, 1) << "an opaque picture";
    px[7] = 0;
    src.quads[0].texture->Update(0, 0, 4, 4, px.data());
    Centre();
    EXPECT_GT(renderer_->stats().drawCalls, 1) << "a picture with a hole";
    src.quads[0].texture.reset();
    struct Case {
        const char* what;
        Vec2 max;
        float alpha;
    };
    for (Case c : {Case{"see-through", {float(kWidth), float(kHeight)}, 0.5f},
                   Case{"a pixel short", {float(kWidth - 1), float(kHeight)}, 1.f}}) {
        SCOPED_TRACE(c.what);
        src.quads[0].max = c.max;
        src.quads[0].color = Color::Blue().WithAlpha(c.alpha);
        Color seen = Centre();
        EXPECT_GT(renderer_->stats().drawCalls, 1);
        if (c.alpha < 1.f) {
            EXPECT_GT(seen.r, 0.2f);
        }
    }
    Overlay::RemoveSource(&src);
}

// A lower render scale draws the same view, fewer pixels of it, over the whole frame; the overlay
// keeps its sharp edges, and the view follows a resized screen.
TEST_F(RenderTest, RenderScaleDrawsTheViewSmallerAndTheOverlayAtFullSize) {
    AddCamera();
    AddLight({50.f, 30.f, 0.f});
    AddBox({0.f, 0.f, 5.f}, Color::Red(), {2.f, 2.f, 1.f});
    // Hidden behind the red box only while the view has a depth buffer, at every scale.
    AddBox({0.f, 0.f, 8.f}, Color::Blue(), {3.f, 3.f, 1.f});
    FillQuads src;
    OverlayQuad bar;
    bar.min = {0.f, 0.f};
    bar.max = {41.f, 10.f};
    bar.color = Color::Green();
    src.quads = {bar};
    Overlay::AddSource(&src);
    // Back at full size between two scaled views: the scene target goes and comes back.
    for (float scale : {1.f, 0.85f, 0.5f, 1.f, 0.3f, 0.f}) {
        SCOPED_TRACE(scale);
        RenderSettings::Current().renderScale = scale;
        Color c = Centre();
        EXPECT_TRUE(IsRedish(c)) << c.r << " " << c.g << " " << c.b;
        EXPECT_EQ(renderer_->width(), kWidth);
        EXPECT_EQ(renderer_->height(), kHeight);
        EXPECT_EQ(renderer_->ReadPixel(kWidth - 10, kHeight - 10), Color::Black());
        EXPECT_EQ(renderer_->ReadPixel(40, 5), Color::Green());
        EXPECT_NE(renderer_->ReadPixel(41, 5), Color::Green());
    }
    RenderSettings::Current().renderScale = 0.5f;
    Screen::SetSize(200, 100);
    EXPECT_TRUE(IsRedish(Frame(100, 50)));
    EXPECT_EQ(renderer_->width(), 200);
    EXPECT_EQ(renderer_->ReadPixel(195, 95), Color::Black());
    Overlay::RemoveSource(&src);
}

TEST_F(RenderTest, LineTrailAndParticlesShowWhereTheyAre) {
    AddCamera();
    auto* go = CreateObject("Line");
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositions({{-2.f, 0.f, 5.f}, {0.f, 0.f, 5.f}, {2.f, 0.f, 5.f}});
    line->SetWidth(0.5f);
    line->SetColor(Color::Hex(0xffff00));
    EXPECT_EQ(Centre(), Color::Hex(0xffff00));
    line->SetEnabled(false);
    EXPECT_EQ(Centre(), Color::Black());

    // A trail left by an object that moved across the view.
    auto* mover = CreateObject("Mover");
    auto* trail = mover->AddComponent<TrailRenderer>();
    trail->startColor = trail->endColor = Color::Green();
    trail->startWidth = trail->endWidth = 0.5f;
    for (int i = 0; i <= 20; ++i) {
        mover->transform().SetPosition({-2.f + 0.2f * float(i), 0.f, 5.f});
        world_->RunFrames(1);
    }
    EXPECT_EQ(renderer_->ReadPixel(kWidth / 2, kHeight / 2), Color::Green());
    trail->SetEnabled(false);
    EXPECT_EQ(Centre(), Color::Black());

    auto* fx = CreateObject("Sparks");
    fx->transform().SetPosition({0.f, 0.f, 5.f});
    ParticleSettings s;
    s.emissionRate = 0.f;
    s.bursts = {{0.f, 200}};
    s.speed = 0.f;
    s.size = 1.f;
    s.lifetime = 5.f;
    s.fadeOut = false;
    s.colorA = s.colorB = Color::White();
    fx->AddComponent<ParticleSystem>(s);
    EXPECT_GT(Centre().r, 0.9f);
}

TEST_F(RenderTest, ScreenshotIsAPngOfTheFrame) {
    AddCamera();
    world_->RunFrames(1);
    std::string path = ::testing::TempDir() + "/ferrous-shot.png";
    renderer_->SaveScreenshot(path);
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char head[24] = {};
    ASSERT_EQ(std::fread(head, 1, sizeof head, f), sizeof head);
    std::fclose(f);
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ((head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19], kWidth);
    EXPECT_EQ((head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23], kHeight);
    std::remove(path.c_str());
    try {
        renderer_->SaveScreenshot("/nonexistent-dir/shot.png");
        ADD_FAILURE() << "writing into a missing folder must fail";
    } catch (const RenderError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent-dir/shot.png"), std::string::npos);
    }
}

// Shared meshes outlive a renderer and its context; the next one must upload them afresh.
TEST_F(RenderTest, SharedMeshesDrawAgainUnderANewRenderer) {
    AddCamera();
    AddLight({50.f, 30.f, 0.f});
    AddBox({0.f, 0.f, 5.f}, Color::Red());
    ASSERT_TRUE(IsRedish(Centre()));
    world_.reset();
    window_.reset();
    TearDown();
    SetUp();
    AddCamera();
    AddLight({50.f, 30.f, 0.f});
    AddBox({0.f, 0.f, 5.f}, Color::Red());
    EXPECT_TRUE(IsRedish(Centre()));
}

}  // namespace
