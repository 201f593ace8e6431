#include "engine/ui/font.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/core/file_read.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/ui/font_check.h"

// Static linkage keeps our copy of the library private to this file.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {

namespace {

// Printable ASCII, Latin-1, and the four plain arrows (a panel's "16 → 21 kg").
constexpr int kFirstAscii = 32, kAsciiCount = 95;
constexpr int kFirstLatin = 160, kLatinCount = 96;
constexpr int kFirstArrow = 0x2190, kArrowCount = 4;
constexpr std::array<int, 20> kSizes = {8,  10, 12, 14, 16, 18, 20, 24, 28,  32,
                                        36, 40, 48, 56, 64, 72, 80, 96, 112, 128};
// Far above any real font (DejaVu Sans is 740 KB); a bigger file is not read at all.
constexpr size_t kMaxFontBytes = size_t(64) << 20;

// Every character the atlases hold, and so every one the reader is ever asked about.
const std::vector<uint32_t>& BakedCodePoints() {
    static const std::vector<uint32_t> all = [] {
        std::vector<uint32_t> v;
        for (int i = 0; i < kAsciiCount; ++i) v.push_back(uint32_t(kFirstAscii + i));
        for (int i = 0; i < kLatinCount; ++i) v.push_back(uint32_t(kFirstLatin + i));
        for (int i = 0; i < kArrowCount; ++i) v.push_back(uint32_t(kFirstArrow + i));
        return v;
    }();
    return all;
}

}  // namespace

struct Font::Data {
    std::vector<unsigned char> ttf;
    stbtt_fontinfo info{};
};

Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path, std::string* error) {
    std::string bytes, problem;
    if (!ReadRegularFile(path, kMaxFontBytes, bytes, problem)) {
        if (error) *error = path + ": font file " + problem;
        return nullptr;
    }
    // The glyph reader trusts the file's offsets; a damaged font is refused here instead.
    if (!CheckTrueType(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), BakedCodePoints(),
                       problem)) {
        if (error) *error = path + ": not a usable TrueType font (" + problem + ")";
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->data_ = std::make_unique<Data>();
    font->data_->ttf.assign(bytes.begin(), bytes.end());
    const unsigned char* ttf = font->data_->ttf.data();
    if (!stbtt_InitFont(&font->data_->info, ttf, 0)) {
        if (error) *error = path + ": not a usable TrueType font";
        return nullptr;
    }
    font->path_ = path;
    return font;
}

namespace {
std::string& FontDirectory() {
    static std::string dir;
    return dir;
}
}  // namespace

void Font::UseDirectory(std::string dir) {
    FontDirectory() = std::move(dir);
}

namespace {
struct Loaded {
    std::unique_ptr<Font> fonts[2];
    bool tried[2] = {false, false};
    std::string errors[2];
};
Loaded& Fonts() {
    static Loaded loaded;
    return loaded;
}
}  // namespace

// The game's own copy first; a broken one gives way to the system's file with one warning.
static std::unique_ptr<Font> LoadStyle(bool bold, std::string& error) {
    std::string system = bold ? Font::kBoldPath : Font::kRegularPath;
    if (!FontDirectory().empty()) {
        std::filesystem::path own =
            std::filesystem::path(FontDirectory()) / std::filesystem::path(system).filename();
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(own, ec)) && own.string() != system) {
            std::string ownError;
            if (auto font = Font::Load(own.string(), &ownError)) return font;
            Log::Warning(ownError + "; using the system font " + system);
        }
    }
    return Font::Load(system, &error);
}

bool Font::LoadAll(std::string& error) {
    Loaded& l = Fonts();
    for (int i = 0; i < 2; ++i) {
        if (!l.tried[i]) {
            l.tried[i] = true;
            l.fonts[i] = LoadStyle(i == 1, l.errors[i]);
        }
        if (!l.fonts[i]) {
            error = l.errors[i];
            return false;
        }
    }
    return true;
}

void Font::UnloadAll() {
    Fonts() = Loaded{};
}

Font* Font::Get(bool bold) {
    Loaded& l = Fonts();
    int i = bold ? 1 : 0;
    if (!l.tried[i]) {
        l.tried[i] = true;
        l.fonts[i] = LoadStyle(bold, l.errors[i]);
        if (!l.fonts[i]) Log::Error(l.errors[i]);
    }
    return l.fonts[i].get();
}

int Font::GlyphIndex(uint32_t cp) {
    if (cp >= uint32_t(kFirstAscii) && cp < uint32_t(kFirstAscii + kAsciiCount)) return int(cp) - kFirstAscii;
    if (cp >= uint32_t(kFirstLatin) && cp < uint32_t(kFirstLatin + kLatinCount))
        return kAsciiCount + int(cp) - kFirstLatin;
    if (cp >= uint32_t(kFirstArrow) && cp < uint32_t(kFirstArrow + kArrowCount))
        return kAsciiCount + kLatinCount + int(cp) - kFirstArrow;
    return '?' - kFirstAscii;
}

float Font::Kerning(uint32_t a, uint32_t b, float pixelSize) const {
    const stbtt_fontinfo& info = data_->info;
    // Only characters that were baked (and checked at load) reach the reader; others draw as '?'.
    const auto& baked = BakedCodePoints();
    uint32_t first = baked[size_t(GlyphIndex(a))], second = baked[size_t(GlyphIndex(b))];
    return float(stbtt_GetCodepointKernAdvance(&info, int(first), int(second))) *
           stbtt_ScaleForPixelHeight(&info, pixelSize);
}

Font::Atlas& Font::AtlasFor(float pixelSize) {
    int want = int(std::ceil(pixelSize));
    int size = kSizes.back();
    for (int s : kSizes)
        if (s >= want) {
            size = s;
            break;
        }
    for (auto& a : atlases_)
        if (a->pixelSize == size) return *a;

    auto atlas = std::make_unique<Atlas>();
    atlas->pixelSize = size;
    const stbtt_fontinfo& info = data_->info;
    float scale = stbtt_ScaleForPixelHeight(&info, float(size));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    atlas->ascent = float(ascent) * scale;
    atlas->descent = float(descent) * scale;
    atlas->lineGap = float(gap) * scale;

    std::vector<stbtt_packedchar> packed(kAsciiCount + kLatinCount + kArrowCount);
    std::vector<unsigned char> alpha;
    int w = 128, h = 128;
    for (;;) {
        alpha.assign(size_t(w) * size_t(h), 0);
        stbtt_pack_context pc;
        bool ok = stbtt_PackBegin(&pc, alpha.data(), w, h, 0, 1, nullptr) != 0;
        if (ok) {
            ok = stbtt_PackFontRange(&pc, data_->ttf.data(), 0, float(size), kFirstAscii, kAsciiCount,
                                     packed.data()) != 0 &&
                 stbtt_PackFontRange(&pc, data_->ttf.data(), 0, float(size), kFirstLatin, kLatinCount,
                                     packed.data() + kAsciiCount) != 0 &&
                 stbtt_PackFontRange(&pc, data_->ttf.data(), 0, float(size), kFirstArrow, kArrowCount,
                                     packed.data() + kAsciiCount + kLatinCount) != 0;
            stbtt_PackEnd(&pc);
        }
        if (ok || w >= 4096) break;
        (w <= h ? w : h) *= 2;
    }

    // The packer fills rows from the top; the rows below the last glyph hold nothing, so they go (the
    // texture is drawn from one copy here and one in the driver). Two empty rows stay under the
    // glyphs: filtering at their edge, and wrapping from the top edge, read blank texels as before.
    int used = 0;
    for (const stbtt_packedchar& p : packed) used = std::max(used, int(p.y1));
    h = std::min(h, used + 2);
    alpha.resize(size_t(w) * size_t(h));
    atlas->width = w;
    atlas->height = h;
    // The packer writes rows top-down; textures keep row 0 at the bottom.
    std::vector<unsigned char> flipped(alpha.size());
    for (int y = 0; y < h; ++y)
        std::memcpy(&flipped[size_t(h - 1 - y) * size_t(w)], &alpha[size_t(y) * size_t(w)], size_t(w));
    atlas->texture = Texture::CreateCoverage(w, h, flipped.data());
    atlas->glyphs.resize(packed.size());
    for (size_t i = 0; i < packed.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph& g = atlas->glyphs[i];
        g.min = {p.xoff, -p.yoff2};
        g.max = {p.xoff2, -p.yoff};
        g.uvMin = {float(p.x0) / float(w), 1.f - float(p.y1) / float(h)};
        g.uvMax = {float(p.x1) / float(w), 1.f - float(p.y0) / float(h)};
        g.advance = p.xadvance;
    }
    atlases_.push_back(std::move(atlas));
    return *atlases_.back();
}

std::vector<uint32_t> DecodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    size_t i = 0, n = text.size();
    while (i < n) {
        auto b = static_cast<unsigned char>(text[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xe ? 2 : (b >> 3) == 0x1e ? 3 : -1;
        if (extra < 0) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        uint32_t cp = extra == 0 ? b : b & (0x3f >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + size_t(k) >= n) {
                ok = false;
                break;
            }
            auto c = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((c >> 6) != 0x2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3f);
        }
        if (!ok) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

}  // namespace engine
