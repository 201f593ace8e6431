#pragma once
// TrueType fonts baked into glyph atlases (DejaVu Sans, regular and bold, from fonts-dejavu-core).
// Atlases are baked at a ladder of pixel sizes; a text is drawn from the smallest baked size at least
// as large as it needs, scaled down, so tweened sizes do not bake a new atlas every frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/vector.h"

namespace engine {

class Texture;

class Font {
public:
    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Where Get looks first for DejaVuSans.ttf and DejaVuSans-Bold.ttf (a game's own copies); the
    // system's files above serve when one is not there. Takes effect for fonts not yet loaded.
    static void UseDirectory(std::string dir);
    // The shared font of that style, loaded on first use. Null when its file cannot be read or parsed,
    // after one error line naming the file; texts in that font then draw nothing.
    static Font* Get(bool bold);
    // Loads both styles now, at start-up, so a broken font is found before anything else runs: a
    // broken copy in the directory gives way to the system's file with one warning line. False with
    // `error` set (one line) when a style has no usable font at all.
    static bool LoadAll(std::string& error);
    // Forgets the loaded fonts, so the next LoadAll or Get reads the files again (tests).
    static void UnloadAll();
    // Null with `error` set (one line naming the file and the problem) on failure. The file is checked
    // whole before the glyph reader sees it: a damaged or truncated font is refused, never read.
    static std::unique_ptr<Font> Load(const std::string& path, std::string* error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // One glyph in pixels of its atlas's size, relative to the pen on the baseline, y up.
    struct Glyph {
        Vec2 min{0.f}, max{0.f};
        Vec2 uvMin{0.f}, uvMax{0.f};
        float advance = 0.f;
    };
    // The glyphs of one baked pixel size and their atlas: a coverage texture (white, the glyphs'
    // coverage in alpha, row 0 at the bottom), its only copy.
    struct Atlas {
        int pixelSize = 0;
        float ascent = 0.f, descent = 0.f, lineGap = 0.f;  // descent is negative
        std::vector<Glyph> glyphs;                         // by GlyphIndex
        int width = 0, height = 0;
        std::shared_ptr<Texture> texture;
    };

    // The atlas to draw text of `pixelSize` screen pixels from.
    Atlas& AtlasFor(float pixelSize);
    // Index into Atlas::glyphs for a code point; characters outside the baked set map to '?'.
    static int GlyphIndex(uint32_t codePoint);
    // Extra advance between two code points, in pixels of `pixelSize`.
    float Kerning(uint32_t a, uint32_t b, float pixelSize) const;
    const std::string& path() const { return path_; }

private:
    Font() = default;
    struct Data;
    std::unique_ptr<Data> data_;
    std::vector<std::unique_ptr<Atlas>> atlases_;
    std::string path_;
};

// Decodes UTF-8; malformed bytes read as U+FFFD.
std::vector<uint32_t> DecodeUtf8(const std::string& text);

}  // namespace engine
