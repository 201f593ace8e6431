// Alpha-only textures (glyph atlases) draw exactly as white RGBA with that alpha would.
#include <vector>

#include "engine/render/overlay.h"
#include "engine/render/texture.h"
#include "render_fixture.h"

using namespace engine;
using testing_render::RenderTest;

namespace {

class OneQuad : public OverlaySource {
public:
    OverlayQuad quad;
    void FillOverlay(OverlayBatch& batch) override { batch.Add(quad); }
};

TEST_F(RenderTest, ACoverageTextureDrawsAsWhiteWithItsAlpha) {
    AddCamera();
    AddBox({0.f, 0.f, 5.f}, Color::Red());
    OneQuad src;
    src.quad.min = {0.f, 0.f};
    src.quad.max = {float(kWidth), float(kHeight)};
    src.quad.color = Color::Green();
    Overlay::AddSource(&src);
    for (uint8_t alpha : {uint8_t(0), uint8_t(77), uint8_t(128), uint8_t(255)}) {
        SCOPED_TRACE(int(alpha));
        std::vector<uint8_t> rgba(4 * 4 * 4, 255), coverage(4 * 4, alpha);
        for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = alpha;
        src.quad.texture = Texture::Create(4, 4, rgba.data());
        const Color expected = Centre();
        src.quad.texture = Texture::CreateCoverage(4, 4, coverage.data());
        EXPECT_EQ(Centre(), expected);
        EXPECT_EQ(src.quad.texture->opaque(), alpha == 255);
    }
    // A region replaced later keeps only the alpha of the texels it is given, and is drawn.
    std::vector<uint8_t> clear(4 * 4 * 4, 0);
    src.quad.texture->Update(0, 0, 4, 4, clear.data());
    EXPECT_FALSE(src.quad.texture->opaque());
    EXPECT_EQ(src.quad.texture->pixels(), std::vector<uint8_t>(4 * 4, 0));
    const Color seen = Centre();
    EXPECT_GT(seen.r, 0.4f) << "the box shows through";
    EXPECT_LT(seen.g, 0.1f);
    Overlay::RemoveSource(&src);
}

}  // namespace
