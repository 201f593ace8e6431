/*
 * Walks the parts of a font that a list of characters leads to, before the glyph reader follows
 * the same offsets. One Checker serves one call, and its steps depend on their order: the
 * directory sets the table spans, the header gives the glyph count and limits, a character mapping
 * is chosen, and only then do characters become glyph numbers whose metrics, outlines and pair
 * adjustments can be walked. Table reads go through Span, so a bad offset ends the walk from any
 * depth by throwing.
 */
#include "engine/ui/font_check.h"

#include <map>
#include <set>

namespace engine {

namespace {

// Thrown inside the check only; turned into the problem text at the top.
struct Bad {
    std::string why;
};

// A table's bytes: every read names its table and must lie inside it.
struct Span {
    const unsigned char* base = nullptr;
    size_t start = 0, end = 0;  // offsets into the file
    const char* name = "";
    bool present = false;

    // The order of the tests matters: at is known not to exceed end before end - at is taken, so
    // the unsigned subtraction cannot wrap. With end 110, a 4-byte read at 108 throws because only
    // 2 bytes remain.
    void Need(size_t at, size_t len) const {
        if (at < start || at > end || len > end - at)
            throw Bad{std::string("the ") + name + " table is cut short or points outside itself"};
    }
    uint8_t U8(size_t at) const {
        Need(at, 1);
        return base[at];
    }
    uint16_t U16(size_t at) const {
        Need(at, 2);
        return uint16_t(base[at] << 8 | base[at + 1]);
    }
    int16_t S16(size_t at) const { return int16_t(U16(at)); }
    uint32_t U32(size_t at) const {
        Need(at, 4);
        return uint32_t(base[at]) << 24 | uint32_t(base[at + 1]) << 16 | uint32_t(base[at + 2]) << 8 |
               uint32_t(base[at + 3]);
    }
};

// Composite glyphs nest; the reader recurses, so depth and total size are bounded here.
constexpr int kMaxDepth = 8;
constexpr size_t kMaxPoints = 1 << 20;

class Checker {
public:
    Checker(const unsigned char* data, size_t size) : file_{data, 0, size, "file"} {}

    void Run(const std::vector<uint32_t>& codePoints) {
        Directory();
        Header();
        PickCmap();
        // A set, because characters can share a glyph; those without a mapping all give glyph 0,
        // which is then checked too.
        std::set<int> glyphs;
        for (uint32_t cp : codePoints) {
            int g = FindGlyph(cp);
            if (g >= numGlyphs_) throw Bad{"cmap maps a character to a glyph the font does not have"};
            glyphs.insert(g);
        }
        for (int g : glyphs) {
            Metrics(g);
            Outline(g, 0);
        }
        // The reader prefers GPOS to kern when both are there.
        if (gpos_.present)
            for (int g : glyphs) Gpos(g);
        else if (kern_.present)
            Kern();
    }

private:
    // A missing optional table comes back with present false and an empty range. A found table's
    // range needs no test here, because Directory has already held every record against the file's
    // size.
    Span Table(const char* tag, bool required) {
        // The reader takes the first record of a tag, as here.
        for (uint32_t i = 0; i < numTables_; ++i) {
            size_t rec = 12 + 16 * size_t(i);
            if (file_.U32(rec) == Tag(tag)) {
                size_t off = file_.U32(rec + 8), len = file_.U32(rec + 12);
                // The reader takes offset 0 for a missing table.
                if (off == 0) break;
                return Span{file_.base, off, off + len, tag, true};
            }
        }
        if (required) throw Bad{std::string("the font has no ") + tag + " table"};
        return Span{file_.base, 0, 0, tag};
    }

    static uint32_t Tag(const char* t) {
        return uint32_t(uint8_t(t[0])) << 24 | uint32_t(uint8_t(t[1])) << 16 | uint32_t(uint8_t(t[2])) << 8 |
               uint32_t(uint8_t(t[3]));
    }

    void Directory() {
        if (file_.end < 12) throw Bad{"the file is too short to be a font"};
        uint32_t version = file_.U32(0);
        if (version != 0x00010000 && version != Tag("true"))
            throw Bad{"not a TrueType font (collections and CFF outlines are not read)"};
        numTables_ = file_.U16(4);
        if (12 + 16 * size_t(numTables_) > file_.end) throw Bad{"the table directory is cut short"};
        // All records are tested before the first Table call, which relies on it. The offset is
        // compared first so that the subtraction cannot wrap: in a 1000-byte file, offset 900 with
        // length 200 fails because 100 bytes are left.
        for (uint32_t i = 0; i < numTables_; ++i) {
            size_t rec = 12 + 16 * size_t(i);
            size_t off = file_.U32(rec + 8), len = file_.U32(rec + 12);
            if (off > file_.end || len > file_.end - off)
                throw Bad{"a table of the directory lies beyond the end of the file"};
        }
        cmap_ = Table("cmap", true);
        head_ = Table("head", true);
        hhea_ = Table("hhea", true);
        hmtx_ = Table("hmtx", true);
        loca_ = Table("loca", true);
        glyf_ = Table("glyf", true);
        maxp_ = Table("maxp", true);
        kern_ = Table("kern", false);
        gpos_ = Table("GPOS", false);
    }

    void Header() {
        head_.Need(head_.start, 54);
        int unitsPerEm = head_.U16(head_.start + 18);
        if (unitsPerEm < 16 || unitsPerEm > 16384)
            throw Bad{"the head table's units per em are out of range"};
        longLoca_ = head_.U16(head_.start + 50);
        if (longLoca_ > 1) throw Bad{"the head table's glyph location format is unknown"};
        numGlyphs_ = maxp_.U16(maxp_.start + 4);
        if (numGlyphs_ == 0) throw Bad{"the font has no glyphs"};
        hhea_.Need(hhea_.start, 36);
        int lineHeight = int(hhea_.S16(hhea_.start + 4)) - int(hhea_.S16(hhea_.start + 6));
        if (lineHeight <= 0) throw Bad{"the hhea table's ascent is not above its descent"};
        // An ascent of 1900 and a descent of -500 make a line of 2400, so Outline accepts box
        // coordinates from -9600 to 9600.
        maxExtent_ = 4 * lineHeight;
        longMetrics_ = hhea_.U16(hhea_.start + 34);
        if (longMetrics_ == 0) throw Bad{"the hhea table has no horizontal metrics"};
    }

    void PickCmap() {
        uint16_t count = cmap_.U16(cmap_.start + 2);
        // Zero can mean none found: a real offset includes cmap_.start, and Table does not accept
        // a table at offset 0.
        size_t map = 0;
        for (uint16_t i = 0; i < count; ++i) {
            size_t rec = cmap_.start + 4 + 8 * size_t(i);
            uint16_t platform = cmap_.U16(rec), encoding = cmap_.U16(rec + 2);
            // Microsoft Unicode (BMP or full) or any Unicode platform record, the last one winning.
            if ((platform == 3 && (encoding == 1 || encoding == 10)) || platform == 0)
                map = cmap_.start + cmap_.U32(rec + 4);
        }
        if (map == 0) throw Bad{"the cmap table has no Unicode mapping"};
        map_ = map;
        format_ = cmap_.U16(map_);
        if (format_ != 0 && format_ != 4 && format_ != 6 && format_ != 12 && format_ != 13)
            throw Bad{"the cmap table's mapping format " + std::to_string(format_) + " is not read"};
    }

    int FindGlyph(uint32_t cp) const {
        const Span& c = cmap_;
        const size_t m = map_;
        if (format_ == 0) {
            int32_t bytes = c.U16(m + 2);
            return int64_t(cp) < bytes - 6 ? c.U8(m + 6 + cp) : 0;
        }
        if (format_ == 6) {
            uint32_t first = c.U16(m + 6), count = c.U16(m + 8);
            return cp >= first && cp < first + count ? c.U16(m + 10 + (cp - first) * 2) : 0;
        }
        if (format_ == 4) {
            uint16_t segcount = c.U16(m + 6) >> 1;
            uint16_t searchRange = c.U16(m + 8) >> 1;
            uint16_t entrySelector = c.U16(m + 10);
            uint16_t rangeShift = c.U16(m + 12) >> 1;
            size_t endCount = m + 14;
            size_t search = endCount;
            if (cp > 0xffff) return 0;
            // Finds the first segment whose end is not below cp, using the header's own search
            // fields. With ends 50, 100, 150, 200 and 65535, searchRange is 4, rangeShift 1 and
            // entrySelector 2. For cp 120 the search starts at index 1, steps back to 0, stays
            // there because 120 is not above 150, moves to 1 because it is above 100, and the last
            // step gives index 2.
            if (cp >= c.U16(search + rangeShift * 2u)) search += rangeShift * 2u;
            search -= 2;
            while (entrySelector) {
                searchRange >>= 1;
                uint16_t end = c.U16(search + searchRange * 2u);
                if (cp > end) search += searchRange * 2u;
                --entrySelector;
            }
            search += 2;
            uint16_t item = uint16_t((search - endCount) >> 1);
            // Parallel arrays of segcount entries follow the header: ends, starts, deltas and
            // range offsets. Two bytes of padding after the ends are the extra 2 in these
            // positions.
            uint16_t start = c.U16(m + 14 + segcount * 2u + 2 + 2u * item);
            uint16_t last = c.U16(endCount + 2u * item);
            if (cp < start || cp > last) return 0;
            size_t rangeAt = m + 14 + segcount * 6u + 2 + 2u * item;
            uint16_t offset = c.U16(rangeAt);
            // The sum wraps at 16 bits, which lets a delta point downwards: character 65 with
            // delta -29 gives glyph 36.
            if (offset == 0) return uint16_t(cp + uint16_t(c.S16(m + 14 + segcount * 4u + 2 + 2u * item)));
            // The offset counts from its own place in the array, not from the table's start: with
            // the entry at 200, offset 20 and cp two past start, the glyph is read at 224.
            return c.U16(offset + (cp - start) * 2 + rangeAt);
        }
        // 12 and 13
        uint32_t groups = c.U32(m + 12);
        int64_t low = 0, high = groups;
        while (low < high) {
            int64_t mid = low + ((high - low) >> 1);
            size_t at = m + 16 + size_t(mid) * 12;
            uint32_t startChar = c.U32(at), endChar = c.U32(at + 4);
            if (cp < startChar)
                high = mid;
            else if (cp > endChar)
                low = mid + 1;
            else {
                uint32_t startGlyph = c.U32(at + 8);
                // In format 12 glyph numbers rise with the characters: a group from character 32
                // and glyph 3 gives glyph 36 for character 65. In format 13 the whole group shares
                // glyph 3. The 64-bit sum cannot wrap, and 0x10000 is above any 16-bit glyph
                // count, so Run refuses it.
                uint64_t g = format_ == 12 ? uint64_t(startGlyph) + cp - startChar : startGlyph;
                return g > 0xffff ? 0x10000 : int(g);
            }
        }
        return 0;
    }

    // Glyphs from longMetrics_ on store only a 2-byte bearing and share the last full entry's
    // advance, so both places must exist. With 3 full entries, glyph 5 uses the entry at byte 8
    // and the bearing at byte 16.
    void Metrics(int g) const {
        if (g < longMetrics_) {
            hmtx_.Need(hmtx_.start + 4 * size_t(g), 4);
        } else {
            hmtx_.Need(hmtx_.start + 4 * size_t(longMetrics_ - 1), 2);
            hmtx_.Need(hmtx_.start + 4 * size_t(longMetrics_) + 2 * size_t(g - longMetrics_), 2);
        }
    }

    // Where glyph `g`'s outline lies in glyf; start == end for an empty glyph.
    Span GlyphSpan(int g) const {
        // An outline ends where the next one begins, so entry g + 1 is read as well, even for the
        // last glyph. Short entries hold half the offset: 50 and 80 mean bytes 100 to 160.
        size_t a, b;
        if (longLoca_) {
            a = loca_.U32(loca_.start + 4 * size_t(g));
            b = loca_.U32(loca_.start + 4 * size_t(g) + 4);
        } else {
            a = size_t(loca_.U16(loca_.start + 2 * size_t(g))) * 2;
            b = size_t(loca_.U16(loca_.start + 2 * size_t(g) + 2)) * 2;
        }
        if (b < a || b > glyf_.end - glyf_.start) throw Bad{"the loca table points outside the glyf table"};
        // The span covers this glyph alone, so an outline that runs on into its neighbour's bytes
        // throws although it is still inside glyf.
        return Span{glyf_.base, glyf_.start + a, glyf_.start + b, "glyf"};
    }

    // Returns the number of points the reader will produce for the glyph, components included.
    size_t Outline(int g, int depth) {
        // Finished glyphs are answered from points_, so a component shared by many glyphs is
        // walked once. A glyph still marked kVisiting has been reached again through its own
        // components.
        if (auto it = points_.find(g); it != points_.end()) {
            if (it->second == kVisiting) throw Bad{"a composite glyph contains itself"};
            return it->second;
        }
        if (depth > kMaxDepth) throw Bad{"composite glyphs nest too deep"};
        Span s = GlyphSpan(g);
        if (s.start == s.end) return points_[g] = 0;
        s.Need(s.start, 10);
        for (int k = 0; k < 4; ++k)
            if (int v = s.S16(s.start + 2 + 2 * size_t(k)); v > maxExtent_ || v < -maxExtent_)
                throw Bad{"a glyph's box is far larger than the font's line"};
        int16_t contours = s.S16(s.start);
        size_t total = 0;
        if (contours > 0) {
            total = Simple(s, contours);
        } else if (contours < 0) {
            points_[g] = kVisiting;
            total = Composite(s, depth);
        }
        if (total > kMaxPoints) throw Bad{"a glyph has too many points"};
        return points_[g] = total;
    }

    size_t Simple(const Span& s, int contours) const {
        size_t ends = s.start + 10;
        // Starting at -1 lets the first contour end at point 0, and the last end plus one is the
        // number of points.
        int previous = -1;
        for (int i = 0; i < contours; ++i) {
            int end = s.U16(ends + 2 * size_t(i));
            if (end <= previous) throw Bad{"a glyph's contours are out of order"};
            previous = end;
        }
        size_t n = size_t(previous) + 1;
        size_t at = ends + 2 * size_t(contours);
        at += 2 + s.U16(at);
        // Flags, with repeats, then the coordinates whose sizes they give.
        std::vector<uint8_t> flags;
        flags.reserve(n);
        while (flags.size() < n) {
            uint8_t f = s.U8(at++);
            size_t repeat = 1;
            // Bit 8 means a count byte follows: a count of 3 gives four equal flags. Repeats
            // beyond n are dropped.
            if (f & 8) repeat += s.U8(at++);
            for (size_t r = 0; r < repeat && flags.size() < n; ++r) flags.push_back(f);
        }
        size_t coords = 0;
        for (uint8_t f : flags) {
            // Bit 2 means a one-byte x; without it, bit 16 means x takes no bytes, otherwise it
            // takes two. Bits 4 and 32 do the same for y, so a flag byte of 0 needs 4 bytes and
            // one of 2 + 32 needs 1.
            coords += (f & 2) ? 1 : (f & 16) ? 0 : 2;
            coords += (f & 4) ? 1 : (f & 32) ? 0 : 2;
        }
        s.Need(at, coords);
        return n + 2 * size_t(contours);
    }

    size_t Composite(const Span& s, int depth) {
        size_t at = s.start + 10, total = 0;
        for (bool more = true; more;) {
            uint16_t flags = s.U16(at);
            int16_t component = s.S16(at + 2);
            at += 4;
            // Components placed by matching points are not read (the reader stops on them).
            if (!(flags & 2)) throw Bad{"a composite glyph uses point matching"};
            // Steps over the offsets, words or bytes, and an optional transform of one, two or
            // four 2-byte numbers. Flags 0x23 mean word offsets, no transform and another
            // component to follow: 8 bytes with the 4 already passed.
            at += (flags & 1) ? 4 : 2;
            at += (flags & 8) ? 2 : (flags & 64) ? 4 : (flags & 128) ? 8 : 0;
            s.Need(s.start, at - s.start);
            if (component < 0 || component >= numGlyphs_)
                throw Bad{"a composite glyph names a glyph the font does not have"};
            Metrics(component);
            total += Outline(component, depth + 1);
            if (total > kMaxPoints) throw Bad{"a glyph has too many points"};
            more = flags & 32;
        }
        return total;
    }

    void Kern() const {
        const Span& k = kern_;
        // The reader uses only a first subtable whose coverage word is 1; otherwise there are no
        // pairs to check and the font passes. Pairs start at byte 18 and take 6 bytes each, so 100
        // pairs need 600 bytes there.
        if (k.U16(k.start + 2) < 1) return;
        if (k.U16(k.start + 8) != 1) return;
        uint16_t pairs = k.U16(k.start + 10);
        k.Need(k.start + 18, 6 * size_t(pairs));
    }

    static int32_t CoverageIndex(const Span& t, size_t at, int glyph) {
        uint16_t format = t.U16(at);
        // The same binary searches as the reader's: on unsorted data they find what it finds.
        if (format == 1) {
            int32_t l = 0, r = int32_t(t.U16(at + 2)) - 1;
            while (l <= r) {
                int32_t m = (l + r) >> 1;
                int straw = t.U16(at + 4 + 2 * size_t(m));
                if (glyph < straw)
                    r = m - 1;
                else if (glyph > straw)
                    l = m + 1;
                else
                    return m;
            }
            return -1;
        }
        if (format == 2) {
            size_t rec = RangeRecord(t, at, glyph);
            // The third value is the coverage index of the range's first glyph: for the record 10,
            // 20, 5, glyph 12 has index 7.
            if (rec) return t.U16(rec + 4) + glyph - t.U16(rec);
        }
        return -1;
    }

    // The [first, last, value] record of a format-2 coverage or class table that holds `glyph`,
    // by the reader's binary search; 0 when none does.
    static size_t RangeRecord(const Span& t, size_t at, int glyph) {
        // An empty table makes r -1, so the loop is skipped. Records begin at least 4 bytes past
        // at, so 0 is never a real one.
        int32_t l = 0, r = int32_t(t.U16(at + 2)) - 1;
        while (l <= r) {
            int32_t m = (l + r) >> 1;
            size_t rec = at + 4 + 6 * size_t(m);
            int first = t.U16(rec), last = t.U16(rec + 2);
            if (glyph < first)
                r = m - 1;
            else if (glyph > last)
                l = m + 1;
            else
                return rec;
        }
        return 0;
    }

    // Any glyph may come second, so the whole class definition must lie inside the table.
    static void ClassDef(const Span& t, size_t at) {
        uint16_t format = t.U16(at);
        if (format == 1) t.Need(at + 6, 2 * size_t(t.U16(at + 4)));
        if (format == 2) t.Need(at + 4, 6 * size_t(t.U16(at + 2)));
    }

    // Class 0 is the answer for a glyph the table does not list; -1 marks an unknown format, on
    // which Gpos stops.
    static int32_t ClassOf(const Span& t, size_t at, int glyph) {
        uint16_t format = t.U16(at);
        if (format == 1) {
            uint16_t first = t.U16(at + 2), count = t.U16(at + 4);
            if (glyph >= first && glyph < first + count) return t.U16(at + 6 + 2 * size_t(glyph - first));
            return 0;
        }
        if (format == 2) {
            size_t rec = RangeRecord(t, at, glyph);
            return rec ? t.U16(rec + 4) : 0;
        }
        return -1;
    }

    // The pair adjustments the reader walks for `glyph` as the first of a pair.
    void Gpos(int glyph) const {
        // Offsets chain: the lookup list counts from the table, a lookup from the list, a subtable
        // from its lookup, and coverage, pair sets and classes from the subtable. A return ends
        // the walk for this glyph without an error; a continue goes on to the next lookup or
        // subtable.
        const Span& t = gpos_;
        size_t base = t.start;
        if (t.U16(base) != 1 || t.U16(base + 2) != 0) return;
        size_t list = base + t.U16(base + 8);
        uint16_t lookups = t.U16(list);
        for (uint16_t i = 0; i < lookups; ++i) {
            size_t lookup = list + t.U16(list + 2 + 2 * size_t(i));
            uint16_t type = t.U16(lookup);
            uint16_t subtables = t.U16(lookup + 4);
            if (type != 2) continue;
            for (uint16_t k = 0; k < subtables; ++k) {
                size_t table = lookup + t.U16(lookup + 6 + 2 * size_t(k));
                uint16_t format = t.U16(table);
                int32_t coverage = CoverageIndex(t, table + t.U16(table + 2), glyph);
                if (coverage == -1) continue;
                if (format != 1 && format != 2) return;
                // Value formats 4 and 0 mean one 2-byte value per pair, for the first glyph only;
                // the sizes tested below depend on that.
                if (t.U16(table + 4) != 4 || t.U16(table + 6) != 0) return;
                if (format == 1) {
                    uint16_t pairSets = t.U16(table + 8);
                    size_t pairs = table + t.U16(table + 10 + 2 * size_t(coverage));
                    uint16_t count = t.U16(pairs);
                    if (coverage >= pairSets) return;
                    t.Need(pairs + 2, 4 * size_t(count));
                    // A second glyph not in this set goes on to the next subtable.
                    continue;
                }
                {
                    size_t class1 = table + t.U16(table + 8), class2 = table + t.U16(table + 10);
                    ClassDef(t, class1);
                    ClassDef(t, class2);
                    int32_t c1 = ClassOf(t, class1, glyph);
                    uint16_t class1Count = t.U16(table + 12), class2Count = t.U16(table + 14);
                    if (c1 < 0 || c1 >= class1Count) return;
                    // Only the row of the first glyph's class is needed, one value per second
                    // class: class 2 with 10 columns takes 20 bytes from offset 56.
                    t.Need(table + 16 + 2 * size_t(c1) * class2Count, 2 * size_t(class2Count));
                }
                // A class-based subtable that covers the glyph answers for every second glyph.
                return;
            }
        }
    }

    static constexpr size_t kVisiting = ~size_t(0);

    Span file_;
    uint32_t numTables_ = 0;
    Span cmap_, head_, hhea_, hmtx_, loca_, glyf_, maxp_, kern_, gpos_;
    size_t map_ = 0;
    uint16_t format_ = 0;
    int numGlyphs_ = 0, longMetrics_ = 0, longLoca_ = 0, maxExtent_ = 0;
    std::map<int, size_t> points_;
};

}  // namespace

// Only Bad becomes a false result; other exceptions, such as a failed allocation, pass to the
// caller. On success problem is left as it was.
bool CheckTrueType(const unsigned char* data, size_t size, const std::vector<uint32_t>& codePoints,
                   std::string& problem) {
    try {
        Checker(data, size).Run(codePoints);
        return true;
    } catch (const Bad& bad) {
        problem = bad.why;
        return false;
    }
}

}  // namespace engine
