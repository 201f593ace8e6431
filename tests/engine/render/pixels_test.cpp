#include "render_fixture.h"

using namespace engine;
using testing_render::RenderTest;

namespace {

TEST_F(RenderTest, RedBoxInFrontOfTheCameraGivesARedCentre) {
    AddCamera();
    AddLight({50.f, 30.f, 0.f});
    AddBox({0.f, 0.f, 5.f}, Color::Red());
    Color c = Centre();
    EXPECT_GT(c.r, 0.5f);
    EXPECT_LT(c.g, 0.1f);
    EXPECT_LT(c.b, 0.1f);
}

}  // namespace
