/*
 * Checks fonts and the Text component: loading and its errors, UTF-8 decoding, the glyph atlas,
 * and the quads a text hands to the overlay. The font tests call Font directly and need no world.
 * The others put a Text on a fixture rectangle, change its settings and collect fresh quads with
 * Quads(), whose bounding box from Span() stands for what is drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ui_fixture.h"

using namespace engine;
using engine::testing::UITest;

namespace {

// The box around all glyph quads.
Rect2D Span(const std::vector<OverlayQuad>& quads) {
    // The box starts inside out so that the first quad sets both corners. With no quads it stays
    // that way and its width is negative, so check for an empty list first.
    Rect2D r{Vec2{1e9f}, Vec2{-1e9f}};
    for (auto& q : quads) {
        r.min = glm::min(r.min, q.min);
        r.max = glm::max(r.max, q.max);
    }
    return r;
}

TEST(FontTest, MissingFontFileIsAnErrorNamingTheFile) {
    std::string error;
    EXPECT_EQ(Font::Load("/nonexistent/NoSuchFont.ttf", &error), nullptr);
    EXPECT_EQ(error, "/nonexistent/NoSuchFont.ttf: font file cannot be read (No such file or directory)");
    // This file can be read but is no font, so it reaches the second kind of error.
    EXPECT_EQ(Font::Load(std::string(FERROUS_SOURCE_DIR) + "/CMakeLists.txt", &error), nullptr);
    EXPECT_NE(error.find("not a usable TrueType font"), std::string::npos) << error;
    ASSERT_NE(Font::Get(false), nullptr) << "fonts-dejavu-core provides " << Font::kRegularPath;
    ASSERT_NE(Font::Get(true), nullptr);
}

TEST(FontTest, DecodesUtf8AndMapsUnknownCharactersToQuestionMarks) {
    // One, two and three byte sequences: c3 a9 gives 0xe9 and e2 82 ac gives 0x20ac.
    EXPECT_EQ(DecodeUtf8("a\xc3\xa9\xe2\x82\xac"), (std::vector<uint32_t>{'a', 0xe9, 0x20ac}));
    // A lead byte with nothing after it becomes the replacement character instead of being
    // dropped.
    EXPECT_EQ(DecodeUtf8("\xc3"), (std::vector<uint32_t>{0xfffd}));
    // A character can decode correctly and still have no glyph; it then shares the index of the
    // question mark.
    EXPECT_EQ(Font::GlyphIndex(0x20ac), Font::GlyphIndex('?'));
    EXPECT_NE(Font::GlyphIndex(0xe9), Font::GlyphIndex('?'));
}

// An atlas keeps no blank rows beyond the two under its lowest glyph, and cuts no glyph short.
TEST(FontTest, AnAtlasEndsTwoBlankRowsBelowItsLowestGlyph) {
    for (bool bold : {false, true})
        for (float size : {10.f, 24.f, 128.f}) {
            SCOPED_TRACE(::testing::Message() << size << (bold ? " bold" : ""));
            Font::Atlas& a = Font::Get(bold)->AtlasFor(size);
            ASSERT_EQ(a.texture->height(), a.height);
            // Starts at the top of the 0 to 1 range so that any glyph can lower it.
            float lowest = 1.f;
            for (const Font::Glyph& g : a.glyphs) {
                EXPECT_GE(g.uvMin.y, 0.f);
                EXPECT_LE(g.uvMax.y, 1.f);
                lowest = std::min(lowest, g.uvMin.y);
            }
            // Texture coordinates times the height give rows: in an atlas 100 rows high the lowest
            // glyph would begin at 0.02.
            EXPECT_NEAR(lowest * float(a.height), 2.f, 1e-3f);
            const std::vector<uint8_t>& alpha = a.texture->pixels();
            // Row 0 of the pixels lies at v = 0, so the two blank rows come first in the array.
            EXPECT_TRUE(
                std::all_of(alpha.begin(), alpha.begin() + 2 * a.width, [](uint8_t v) { return v == 0; }));
        }
}

TEST_F(UITest, TextIsAlignedInsideItsRectangle) {
    GameObject* obj = Rect("label", {0, 0}, {400, 100}, {100, 100});
    Text* text = obj->AddComponent<Text>();
    text->SetText("Loading");
    text->SetFontSize(32);
    struct {
        TextAlign align;
        int column, row;  // 0 left/upper, 1 centre, 2 right/lower
    } cases[] = {{TextAlign::UpperLeft, 0, 0},
                 {TextAlign::MiddleCenter, 1, 1},
                 {TextAlign::LowerRight, 2, 2},
                 {TextAlign::MiddleLeft, 0, 1},
                 {TextAlign::UpperRight, 2, 0}};
    for (auto& c : cases) {
        text->SetAlignment(c.align);
        auto quads = Quads();
        // "Loading" has seven letters. Stopping here on a wrong count also keeps Span() from
        // measuring an empty list.
        ASSERT_EQ(quads.size(), 7u) << "one quad per glyph";
        Rect2D s = Span(quads);
        // The rectangle covers (100, 100) to (500, 200), and the glyphs may stick out by at most
        // one unit for every alignment.
        EXPECT_GE(s.min.x, 100.f - 1.f);
        EXPECT_LE(s.max.x, 500.f + 1.f);
        EXPECT_GE(s.min.y, 100.f - 1.f);
        EXPECT_LE(s.max.y, 200.f + 1.f);
        const float slack = 12.f;  // side bearings, and ascent above the capitals / descent below
        if (c.column == 0) {
            EXPECT_LT(s.min.x - 100.f, slack) << int(c.align);
        }
        if (c.column == 1) {
            EXPECT_NEAR(s.center().x, 300.f, slack) << int(c.align);
        }
        if (c.column == 2) {
            EXPECT_LT(500.f - s.max.x, slack) << int(c.align);
        }
        if (c.row == 0) {
            // y grows upwards, so the upper row is measured from the top edge at 200 and the lower
            // row from 100.
            EXPECT_LT(200.f - s.max.y, slack) << int(c.align);
        }
        if (c.row == 1) {
            EXPECT_NEAR(s.center().y, 150.f, slack) << int(c.align);
        }
        if (c.row == 2) {
            EXPECT_LT(s.min.y - 100.f, slack) << int(c.align);
        }
    }
}

TEST_F(UITest, TextScalesWithTheCanvasAndFadesWithItsAlpha) {
    GameObject* obj = Rect("label", {0, 0}, {200, 60});
    Text* text = obj->AddComponent<Text>();
    text->SetText("+7");
    text->SetFontSize(20);
    float width1 = Span(Quads()).width();
    canvas->SetConstantScale(2.f);
    float width2 = Span(Quads()).width();
    // The font size stays 20; only the canvas scale, 1 before and 2 now, widens the drawn text.
    EXPECT_NEAR(width2, 2.f * width1, 2.f);

    text->SetColor(Color(1, 0, 0, 0.5f));
    obj->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    // The text's own alpha and the group's multiply: 0.5 * 0.5 = 0.25.
    for (auto& q : Quads()) EXPECT_EQ(q.color, Color(1, 0, 0, 0.25f));
    text->SetAlpha(0.f);
    // Fully transparent text adds no quads at all, rather than invisible ones.
    EXPECT_TRUE(Quads().empty());
}

TEST_F(UITest, PreferredSizeGrowsWithFontSizeAndLines) {
    Text* text = Rect("label", {0, 0}, {10, 10})->AddComponent<Text>();
    text->SetText("Bringing new junk");
    text->SetFontSize(20);
    Vec2 small = text->preferredSize();
    text->SetFontSize(40);
    Vec2 large = text->preferredSize();
    // The preferred width comes from the text alone, since the rectangle is only 10 wide.
    EXPECT_GT(small.x, 100.f);
    EXPECT_NEAR(large.x, 2.f * small.x, 4.f);
    text->SetText("Bringing\nnew junk");
    Vec2 twoLines = text->preferredSize();
    // After the break the width is that of the longer line, while the height nearly doubles or
    // more.
    EXPECT_LT(twoLines.x, large.x);
    EXPECT_GT(twoLines.y, 1.8f * large.y);
}

}  // namespace
