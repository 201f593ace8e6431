// Damaged font files: refused at load with a line naming the file, never handed to the glyph
// reader. The fuzz case bakes and kerns every font the check lets through, so under the sanitizers a
// read outside the file is a failure even when it would not crash.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "engine/core/log.h"
#include "engine/ui/font.h"
#include "fuzz/mutate.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened yields an empty string, not an error, so callers check the size
// before relying on the content.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One temporary file, rewritten by each Load and removed at the end of the test. The process id in
// its name keeps test processes running side by side from overwriting each other's copy.
struct FontFile {
    fs::path path = fs::temp_directory_path() / ("ferrous-font-" + std::to_string(::getpid()) + ".ttf");
    ~FontFile() { fs::remove(path); }
    std::unique_ptr<Font> Load(const std::string& bytes, std::string& error) const {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Font::Load opens it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return Font::Load(path.string(), &error);
    }
};

// Big-endian, as font files store their numbers. The cast to uint8_t comes first because a plain
// char may be signed, and a byte such as 0xf0 would spread its sign over the upper bits. The
// caller ensures that at + 3 lies inside b.
uint32_t U32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 |
           uint32_t(uint8_t(b[at + 2])) << 8 | uint32_t(uint8_t(b[at + 3]));
}
// Highest byte first, the inverse of U32: the shifts run 24, 16, 8, 0.
void PutU32(std::string& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = char(v >> (24 - 8 * i));
}
void PutU16(std::string& b, size_t at, uint16_t v) {
    b[at] = char(v >> 8);
    b[at + 1] = char(v);
}

// Offset of the directory record of `tag`, or 0.
size_t Record(const std::string& b, const char* tag) {
    // The table count is in bytes 4 and 5, and 16-byte records follow from byte 12, so the second
    // one starts at 28. No record can start at 0, which leaves 0 free to mean not found. Within a
    // record the table's offset is at +8 and its length at +12.
    int n = uint8_t(b[4]) << 8 | uint8_t(b[5]);
    for (int i = 0; i < n; ++i)
        if (std::memcmp(b.data() + 12 + 16 * i, tag, 4) == 0) return size_t(12 + 16 * i);
    return 0;
}

// What a font that passed is used for: atlases and kerning of the baked characters.
void Exercise(Font& font) {
    font.AtlasFor(12);
    font.AtlasFor(40);
    // The results are dropped, since only the reads matter. 0xe9 and 0xff add accented letters
    // from beyond ASCII to the pairs.
    for (uint32_t a : {uint32_t('A'), uint32_t('V'), uint32_t('T'), uint32_t('o'), 0xe9u, 0xffu})
        for (uint32_t b : {uint32_t('A'), uint32_t('V'), uint32_t('y'), uint32_t('.')})
            font.Kerning(a, b, 20);
}

// The counterpart of the refusals below: a check that turned everything away would pass those and
// fail here.
TEST(FontCheckTest, TheShippedFontsPass) {
    std::string error;
    for (const char* path : {Font::kRegularPath, Font::kBoldPath}) {
        auto font = Font::Load(path, &error);
        ASSERT_NE(font, nullptr) << error;
        Exercise(*font);
    }
}

TEST(FontCheckTest, DamagedFontsAreRefusedWithTheFileNamed) {
    const std::string good = Bytes(Font::kRegularPath);
    ASSERT_GT(good.size(), 100000u);
    const size_t glyf = Record(good, "glyf"), loca = Record(good, "loca"), hhea = Record(good, "hhea");
    // A missing table gives 0, and the patches below would then land in the file header instead of
    // in a record.
    ASSERT_TRUE(glyf && loca && hhea);
    struct Case {
        const char* name;
        std::function<std::string()> make;
    };
    // Each damaged copy is made only when its case runs. The lambdas hold good and the record
    // offsets by reference, so these have to outlive the vector.
    const std::vector<Case> cases = {
        {"empty", [] { return std::string(); }},
        {"12 bytes", [&] { return good.substr(0, 12); }},
        {"cut in the table directory", [&] { return good.substr(0, 100); }},
        {"cut at half", [&] { return good.substr(0, good.size() / 2); }},
        {"cut by one byte", [&] { return good.substr(0, good.size() - 1); }},
        {"a table beyond the end",
         [&] {
             std::string b = good;
             // Moves the table to 16 bytes before the end and keeps its length, so that it starts
             // inside the file and runs out of it.
             PutU32(b, glyf + 8, uint32_t(b.size()) - 16);
             return b;
         }},
        {"a table length beyond the end",
         [&] {
             std::string b = good;
             // In 32 bits offset + length would wrap: 0x1000 + 0xfffffff0 is 0xff0, which looks
             // like a place inside the file.
             PutU32(b, loca + 12, 0xfffffff0u);
             return b;
         }},
        {"a glyph location outside glyf",
         [&] {
             std::string b = good;
             // The directory stays intact here. Only a check that reads the entries of loca itself
             // can notice the value written 74 bytes into the table.
             size_t at = U32(good, loca + 8);
             PutU16(b, at + 2 * 37, 0xffff);
             return b;
         }},
        {"no horizontal metrics",
         [&] {
             std::string b = good;
             // Offset 34 of hhea holds the number of horizontal metrics.
             PutU16(b, U32(good, hhea + 8) + 34, 0);
             return b;
         }},
        {"more tables than the file holds",
         [&] {
             std::string b = good;
             // 65535 records would take 12 + 65535 * 16 = 1048572 bytes for the directory alone.
             PutU16(b, 4, 0xffff);
             return b;
         }},
    };
    FontFile file;
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(file.Load(c.make(), error), nullptr) << c.name;
        // rfind with position 0 can match only at the start, so this demands that the message
        // begins with the path.
        EXPECT_EQ(error.rfind(file.path.string() + ": ", 0), 0u) << c.name << ": " << error;
    }
}

TEST(FontCheckTest, NotRegularFilesAreRefused) {
    std::string error;
    // /dev/zero never reaches an end, so the kind of file has to be checked before its content is
    // read.
    EXPECT_EQ(Font::Load("/dev/zero", &error), nullptr);
    EXPECT_EQ(error, "/dev/zero: font file is not a regular file");
    EXPECT_EQ(Font::Load("/tmp", &error), nullptr);
    EXPECT_EQ(error, "/tmp: font file is a folder, not a file");
}

// Bounded: a few hundred damaged copies, seeded, so a failure repeats.
TEST(FontCheckTest, FuzzedFontsAreRefusedOrDrawnSafely) {
#if defined(__SANITIZE_ADDRESS__)
    constexpr int kRuns = 150;
#else
    constexpr int kRuns = 400;
#endif
    const std::string good = Bytes(Font::kRegularPath);
    const std::vector<size_t> tables = {Record(good, "cmap"), Record(good, "head"), Record(good, "hhea"),
                                        Record(good, "hmtx"), Record(good, "loca"), Record(good, "glyf"),
                                        Record(good, "maxp"), Record(good, "GPOS"), Record(good, "kern")};
    fuzz::Mutator mutator(27);
    std::mt19937 rng(2027);
    // A uniform index from 0 to n - 1. n must not be 0, because n - 1 would wrap to the largest
    // size_t.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    FontFile file;
    LogCapture quiet;
    int accepted = 0;
    for (int run = 0; run < kRuns; ++run) {
        std::string b = good;
        switch (run % 4) {
            case 0:  // truncation
                // The new size is below the old one, so at least one byte goes; an empty file is
                // possible too.
                b.resize(pick(b.size()));
                break;
            case 1: {  // a directory field
                size_t rec = tables[pick(tables.size())];
                // pick(2) chooses between the record's offset at +8 and its length at +12.
                PutU32(b, rec + 8 + 4 * pick(2), uint32_t(rng()));
                break;
            }
            case 2: {  // a field near the start of a table the reader walks
                size_t rec = tables[pick(tables.size())];
                // An even position among the first 64 two-byte fields, or fewer in a short table,
                // so at most 126 bytes in. Offset and length come from the undamaged font.
                size_t at = U32(good, rec + 8) + 2 * pick(std::min<size_t>(U32(good, rec + 12) / 2, 64));
                // Forces 0xffff about one time in three, since a plain random value would rarely
                // hit that extreme.
                PutU16(b, at, uint16_t(rng() % 3 == 0 ? 0xffff : rng()));
                break;
            }
            default:
                b = mutator.Mutate(b);
        }
        std::string error;
        auto font = file.Load(b, error);
        // Refusal is a valid outcome, but it has to come with a reason.
        if (!font) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        ++accepted;
        Exercise(*font);
    }
    // Some damage lies where the reader never looks; those fonts must still draw.
    EXPECT_GT(accepted, 0);
}

}  // namespace

namespace {

TEST(FontCheckTest, ABrokenOwnCopyGivesWayToTheSystemFontWithOneWarning) {
    fs::path dir = fs::temp_directory_path() / ("ferrous-fonts-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Only the regular font gets a file, and a broken one. The bold one is simply absent, and the
    // log check below expects no line about it: damage is reported, absence is not.
    std::ofstream(dir / "DejaVuSans.ttf", std::ios::binary) << Bytes(Font::kRegularPath).substr(0, 12);
    Font::UseDirectory(dir.string());
    // Fonts loaded by earlier tests are dropped, so that LoadAll has to go through the new
    // directory.
    Font::UnloadAll();
    std::string error;
    {
        LogCapture log;
        EXPECT_TRUE(Font::LoadAll(error)) << error;
        EXPECT_EQ(log.Count(std::string("using the system font ") + Font::kRegularPath), 1);
        EXPECT_EQ(log.Count("DejaVuSans-Bold"), 0);
    }
    ASSERT_NE(Font::Get(false), nullptr);
    EXPECT_EQ(Font::Get(false)->path(), Font::kRegularPath);
    Font::UseDirectory("");
    // The fonts are shared by the whole process; unloading them keeps this test's state from
    // reaching later ones.
    Font::UnloadAll();
    fs::remove_all(dir);
}

}  // namespace
